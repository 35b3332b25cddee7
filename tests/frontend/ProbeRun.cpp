#include "ProbeRun.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace frontend::test {

namespace {
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}
}  // namespace

std::string findXvfbRun() {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
        const std::size_t end = p.find(':', start);
        const std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / "xvfb-run";
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

ProbeResult runProbe(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    std::string cmd = "env";
    // The window and sound back-ends load system libraries (D-Bus, sound servers) that SDL
    // unloads again at exit, leaving allocations the leak checker cannot attribute. Sanitizer
    // builds still check the probe for every memory error; leaks of our own code are checked
    // in this process, which runs the same code on the CPU side.
    const char* asan = std::getenv("ASAN_OPTIONS");
    cmd += " ASAN_OPTIONS=" + quote(std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0");
    for (const auto& [k, v] : env) cmd += " " + k + "=" + quote(v);
    cmd += " " + quote(findXvfbRun()) + " -a -s " + quote("-screen 0 1280x720x24") + " " + quote(FRONTEND_PROBE);
    for (const std::string& a : args) cmd += " " + quote(a);
    cmd += " 2>&1";
    ProbeResult r;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.output.append(buf, n);
    const int status = pclose(f);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string scratchDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VORTREL_BINARY_DIR) / "frontend_test_files" / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

bool readPng(const std::string& path, Png& out) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(px);
    return true;
}

}  // namespace frontend::test
