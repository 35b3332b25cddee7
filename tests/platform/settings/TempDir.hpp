#pragma once
// A fresh folder per test, removed afterwards; and whole-file reads and writes.
#include <filesystem>
#include <string>
#include <vector>

namespace vt::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Names of the folder's entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::string path_;
};

std::string readBytes(const std::string& file);
void writeBytes(const std::string& file, const std::string& bytes);

}  // namespace vt::test
