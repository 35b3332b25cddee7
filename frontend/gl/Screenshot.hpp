#pragma once
// PNG files of what was drawn, with stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// RGBA pixels with rows from the top. False (and one log line) when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads the bound framebuffer (rows from the bottom) and writes it top row first.
bool saveFramebuffer(const std::string& path, int width, int height);

}  // namespace frontend
