// The generated patterns as a driver sees them: asphalt's grain is fine and the same along and
// across the road (no streaks that read as motion blur), and it repeats without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "frontend/gl/PatternImage.hpp"

namespace {

vt::Material twoTone(vt::TexturePattern p) {
    vt::Material m;
    m.pattern = p;
    m.color = {0, 0, 0, 1};
    m.patternColor = {1, 1, 1, 1};
    return m;
}

// Mean red difference between each texel and the one (dx, dy) on, wrapping at the edges; with
// `seamOnly`, only the pairs that straddle the tile's right or top edge.
double meanStep(const std::vector<std::uint8_t>& px, int size, int dx, int dy, bool seamOnly = false) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int x2 = (x + dx) % size, y2 = (y + dy) % size;
            if (seamOnly && !((dx && x == size - 1) || (dy && y == size - 1))) continue;
            sum += std::abs(int(px[std::size_t(y * size + x) * 4]) - int(px[std::size_t(y2 * size + x2) * 4]));
            ++n;
        }
    return n ? sum / n : 0;
}

TEST(PatternImage, grainIsFinerThanNoiseAndAlikeEitherWay) {
    const int n = frontend::kPatternSize;
    const auto grain = frontend::paintPattern(twoTone(vt::TexturePattern::Grain));
    const auto noise = frontend::paintPattern(twoTone(vt::TexturePattern::Noise));
    const double across = meanStep(grain, n, 1, 0), along = meanStep(grain, n, 0, 1);
    EXPECT_GT(across, 3 * meanStep(noise, n, 1, 0)) << "grain as soft as the noise";
    EXPECT_NEAR(across / along, 1.0, 0.2) << "streaked one way";
}

TEST(PatternImage, grainAndNoiseRepeatWithoutASeam) {
    const int n = frontend::kPatternSize;
    for (auto p : {vt::TexturePattern::Grain, vt::TexturePattern::Noise}) {
        SCOPED_TRACE(vt::patternName(p));
        const auto px = frontend::paintPattern(twoTone(p));
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            const double inside = meanStep(px, n, dx, dy), seam = meanStep(px, n, dx, dy, true);
            EXPECT_LT(seam, inside * 1.6 + 2) << "a step at the tile's edge";
        }
    }
}

TEST(PatternImage, grainKeepsToTheMaterialsTwoColours) {
    vt::Material m = twoTone(vt::TexturePattern::Grain);
    m.color = {0.2f, 0.2f, 0.2f, 1};
    m.patternColor = {0.4f, 0.4f, 0.4f, 1};
    const auto px = frontend::paintPattern(m);
    int lo = 255, hi = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) lo = std::min<int>(lo, px[i]), hi = std::max<int>(hi, px[i]);
    EXPECT_GE(lo, int(0.2f * 255) - 1);
    EXPECT_LE(hi, int(0.4f * 255) + 1);
    EXPECT_GT(hi - lo, 20) << "no grain to see";
}

}  // namespace
