/*
 * Gives a test its own directory under the system's temporary folder for as long as a TempDir
 * object lives, and moves whole files in and out as raw bytes.
 */
#include "TempDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vt::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vortrel-settings-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so path_ is taken only after it succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code, remove_all does not throw a filesystem error out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace vt::test
