/*
 * Checks RGBA pixels and encodes them as a PNG, and can first read them from the current GL
 * framebuffer, turning the rows over on the way. The stb implementation is compiled into this
 * unit, so no other may define its macro.
 */
#include "frontend/gl/Screenshot.hpp"

#include <cstring>

#include "frontend/gl/Gl.hpp"
#include "platform/core/Log.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace frontend {

bool writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    // A larger buffer passes and its tail is ignored; 100x50 needs 20000 bytes.
    if (w <= 0 || h <= 0 || rgba.size() < std::size_t(w) * std::size_t(h) * 4) {
        vt::Log::error("screenshot " + path + ": no pixels to write");
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        vt::Log::error("screenshot " + path + " cannot be written");
        return false;
    }
    vt::Log::info("screenshot written: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

bool saveFramebuffer(const std::string& path, int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
    // With an alignment of 8, a width of 3 would pad its 12-byte rows to 16 and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<std::uint8_t> flipped(px.size());
    const std::size_t row = std::size_t(w) * 4;
    // With h = 3, output row 0 takes GL row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[std::size_t(y) * row], &px[std::size_t(h - 1 - y) * row], row);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window is opaque
    return writePng(path, w, h, flipped);
}

}  // namespace frontend
