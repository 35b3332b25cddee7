// Every texture the renderers sample, read back from the real window under Xvfb: patterns and
// sprites are mipmapped, trilinear and as anisotropic as the driver allows, so a fine pattern far
// off does not shimmer. Render targets (reflection, shadow map) and the font atlas, drawn at
// their own size, stay plain linear.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ProbeRun.hpp"

namespace frontend::test {
namespace {

constexpr unsigned kR8 = 0x8229, kRgba8 = 0x8058, kLinear = 0x2601, kTrilinear = 0x2703;

struct TextureLine {
    unsigned id = 0, format = 0, minFilter = 0, magFilter = 0;
    int width = 0, height = 0, mip1 = 0, target = 0;
    double aniso = 0;
};

TEST(TextureFilter, EverySampledTextureIsMipmappedTrilinearAndAnisotropic) {
    if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string dir = scratchDir("texture_filter");
    // Level 1 with the taxi: its checker is the pattern that shimmered; 30 frames reach the
    // intro, where the level's patterns, the sprites and the font are all in use.
    const ProbeResult r = runProbe({"--data-dir", dir, "--size", "640x360", "--level", "1", "--vehicle", "1",
                                    "--frames", "30", "--textures"},
                                   {{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    double most = -1;
    std::vector<TextureLine> textures;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        double a = 0;
        if (std::sscanf(line.c_str(), "probe: anisotropy %lf", &a) == 1) most = a;
        TextureLine t;
        if (std::sscanf(line.c_str(), "probe: texture %u format 0x%x size %dx%d min 0x%x mag 0x%x aniso %lf mip1 %d target %d",
                        &t.id, &t.format, &t.width, &t.height, &t.minFilter, &t.magFilter, &t.aniso, &t.mip1,
                        &t.target) == 9)
            textures.push_back(t);
    }
    ASSERT_GE(most, 1) << r.output;
    int patterns = 0, fonts = 0;
    for (const TextureLine& t : textures) {
        SCOPED_TRACE("texture " + std::to_string(t.id) + " " + std::to_string(t.width) + "x" + std::to_string(t.height));
        EXPECT_EQ(t.magFilter, kLinear);
        if (t.target) {
            EXPECT_EQ(t.minFilter, kLinear) << "a render target has no mip levels to sample";
            continue;
        }
        if (t.format == kR8) {
            ++fonts;
            EXPECT_EQ(t.minFilter, kLinear) << "glyphs are rasterised at the size they are drawn";
            continue;
        }
        ++patterns;
        EXPECT_EQ(t.format, kRgba8);
        EXPECT_EQ(t.minFilter, kTrilinear);
        EXPECT_GT(t.mip1, 0) << "no mip levels were made";
        EXPECT_DOUBLE_EQ(t.aniso, most);
    }
    EXPECT_EQ(fonts, 1);
    // The sprite sheet and at least the ground's and the taxi's patterns.
    EXPECT_GE(patterns, 3) << r.output;
}

}  // namespace
}  // namespace frontend::test
