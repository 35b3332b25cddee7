#include "frontend/gl/PatternImage.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

float hash(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise on a lattice that wraps every `period` cells, so the tile repeats seamlessly.
float tiledNoise(float x, float y, int period) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Fine stones in a binder: a soft mottle, a per-texel speckle, and a few brighter chips; every
// term wraps at the tile's edge. Its mean is near a half, so the two colours set the tone.
float grain(float u, float v) {
    const int n = 128;
    const int x = int(u * n) % n, y = int(v * n) % n;
    const float mottle = tiledNoise(u * 16, v * 16, 16);
    const float speck = hash(x, y);
    const float chip = hash(x + 7919, y + 104729) > 0.97f ? 1.0f : 0.0f;
    return std::clamp(0.35f * mottle + 0.45f * speck + 0.5f * chip, 0.0f, 1.0f);
}

// 0 the base colour, 1 the pattern colour.
float patternMix(vt::TexturePattern p, float u, float v) {
    switch (p) {
        case vt::TexturePattern::None: return 0;
        case vt::TexturePattern::Checker: return ((u < 0.5f) != (v < 0.5f)) ? 1.0f : 0.0f;
        case vt::TexturePattern::Stripes: return std::fabs(u - 0.5f) < 0.035f ? 1.0f : 0.0f;
        case vt::TexturePattern::Noise: {
            float n = 0.6f * tiledNoise(u * 8, v * 8, 8) + 0.4f * tiledNoise(u * 16, v * 16, 16);
            return std::clamp((n - 0.3f) * 1.6f, 0.0f, 1.0f);
        }
        case vt::TexturePattern::Gradient: return 1 - v;  // colour at the top, pattern at the bottom
        case vt::TexturePattern::Bricks: {
            const float rows = 4, cols = 2;
            const float rv = v * rows;
            const int row = int(rv);
            float cu = u * cols + (row % 2 ? 0.5f : 0.0f);
            cu -= std::floor(cu);
            const float fv = rv - float(row);
            return (fv < 0.08f || cu < 0.04f) ? 1.0f : 0.0f;
        }
        case vt::TexturePattern::Grain: return grain(u, v);
    }
    return 0;
}

std::uint8_t byte(float f) { return std::uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

}  // namespace

std::vector<std::uint8_t> paintPattern(const vt::Material& m, int size) {
    std::vector<std::uint8_t> px(std::size_t(size) * std::size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            const float t = patternMix(m.pattern, u, v);
            const std::size_t i = (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4;
            px[i] = byte(m.color.r + (m.patternColor.r - m.color.r) * t);
            px[i + 1] = byte(m.color.g + (m.patternColor.g - m.color.g) * t);
            px[i + 2] = byte(m.color.b + (m.patternColor.b - m.color.b) * t);
            px[i + 3] = 255;
        }
    return px;
}

}  // namespace frontend
