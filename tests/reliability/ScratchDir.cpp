/*
 * Creates a uniquely named folder under the system's temporary directory, and deletes it on
 * destruction.
 */
#include "ScratchDir.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vt::reliability {

ScratchDir::ScratchDir(const std::string& tag) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("vortrel-" + tag + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so tmpl holds the real path only after this call.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder from " + tmpl);
    path_ = tmpl;
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
    // Lets a nested name such as "bin/xdg-open" work without its folder existing.
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

}  // namespace vt::reliability
