// The chart as a PNG read back: its size, each bar drawn in its colour to its height, the labels
// drawn, and a file that cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "frontend/report/FunnelChart.hpp"
#include "frontend/report/LogReader.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using namespace frontend::report;

// Pixels are stored row by row, three bytes each, so at(x, y) starts at (y * width + x) * 3 and
// packs the bytes as 0xRRGGBB, the form the series colours are compared in. at() checks no bounds
// and needs loaded data.
struct Png {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    std::uint32_t at(int x, int y) const {
        const unsigned char* p = data.get() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
};

// Asking stb for 3 channels makes it convert whatever the file holds, which is what keeps the
// stride in at() right. If decoding fails, data stays null, so a test asserts on it before reading
// a pixel.
Png load(const std::string& path) {
    Png png;
    int channels = 0;
    png.data.reset(stbi_load(path.c_str(), &png.width, &png.height, &channels, 3));
    return png;
}

// Text is near-black on the near-white ground; its anti-aliased edges are anything between.
bool inked(std::uint32_t c) { return ((c >> 16) & 255) < 160 && ((c >> 8) & 255) < 160 && (c & 255) < 160; }

// The process id keeps test processes that run at the same time from overwriting each other's
// picture.
std::string tempPng(const char* name) {
    return ::testing::TempDir() + name + std::to_string(::getpid()) + ".png";
}

// Only levels 0 and 3 occur, so the chart gets two groups: 8 started, 4 completed, 2 failed, then
// 3, 0 and 3. The largest count, 8, becomes the top of the axis.
LevelFunnel fixture() {
    LevelFunnel funnel;
    std::string log;
    auto add = [&](const std::string& name, int times) {
        for (int i = 0; i < times; ++i) log += R"({"name":")" + name + "\"}\n";
    };
    add("LevelStarted_Carrer_Level_0", 8);
    add("GAME_COMPLETE_LEVEL_0", 4);
    add("GAME_FAIL_LEVEL_0", 2);
    add("LevelStarted_Carrer_Level_3", 3);
    add("GAME_FAIL_LEVEL_3", 3);
    LogReader(funnel).readText(log);
    return funnel;
}

TEST(FunnelChart, barsStandInTheirColoursToTheirCounts) {
    const LevelFunnel funnel = fixture();
    std::string warning, error;
    const std::string path = tempPng("report-chart-");
    ASSERT_TRUE(FunnelChart::writePng(FunnelChart::draw(funnel, 960, 540, warning), path, error)) << error;
    EXPECT_EQ(warning, "");
    const Png png = load(path);
    ASSERT_TRUE(png.data) << stbi_failure_reason();
    EXPECT_EQ(png.width, 960);
    EXPECT_EQ(png.height, 540);

    const ChartLayout l = FunnelChart::layout(funnel, 960, 540);
    ASSERT_EQ(l.bars.size(), 6u);
    EXPECT_EQ(l.axisMax, 8);
    for (const ChartBar& b : l.bars) {
        const int height = b.y1 - b.y0;
        // A bar takes the share of the plot height that its count has of the axis maximum: 4 of 8
        // fills half. One pixel of slack allows for rounding to whole rows.
        EXPECT_NEAR(height, double(l.plotBottom - l.plotTop) * double(b.value) / 8.0, 1.0) << b.level << "/" << b.series;
        // A bar without height has no middle pixel of its own to sample.
        if (b.value == 0) continue;
        EXPECT_EQ(png.at((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), FunnelChart::kSeriesColour[std::size_t(b.series)])
            << "level " << b.level << " series " << b.series;
        // Nothing of the bar above its top.
        EXPECT_NE(png.at((b.x0 + b.x1) / 2, b.y0 - 3), FunnelChart::kSeriesColour[std::size_t(b.series)]);
    }
    // Level 4 (index 3) completed nothing: its green bar has no height.
    EXPECT_EQ(l.bars[4].value, 0);
    // Bars come three to a group in the order started, completed, failed, so index 4 is the second
    // group's completed bar.
    EXPECT_EQ(l.bars[4].y0, l.bars[4].y1);

    // Each group's level number is drawn under it: ink in the strip under the axis.
    for (std::size_t g = 0; g < l.bars.size(); g += 3) {
        // The strip spans the group from its first bar's left edge to its third bar's right edge.
        // More than 10 dark pixels are asked for, so a few stray ones do not pass as a number.
        int ink = 0;
        for (int y = l.plotBottom + 6; y < l.plotBottom + 28; ++y)
            for (int x = l.bars[g].x0; x < l.bars[g + 2].x1; ++x) ink += inked(png.at(x, y));
        EXPECT_GT(ink, 10) << "group " << g / 3;
    }
    std::filesystem::remove(path);
}

TEST(FunnelChart, anEmptyLogStillGivesAChartAndABadPathAnError) {
    LevelFunnel funnel;
    std::string warning, error;
    const ChartImage image = FunnelChart::draw(funnel, 640, 360, warning);
    EXPECT_TRUE(FunnelChart::layout(funnel, 640, 360).bars.empty());
    const std::string path = tempPng("report-empty-");
    ASSERT_TRUE(FunnelChart::writePng(image, path, error)) << error;
    const Png png = load(path);
    ASSERT_TRUE(png.data);
    EXPECT_EQ(png.width, 640);
    std::filesystem::remove(path);

    // The parent folder does not exist, and writePng is expected to fail rather than create it.
    // The error has to name the path.
    const std::string bad = ::testing::TempDir() + "no-such-folder/chart.png";
    EXPECT_FALSE(FunnelChart::writePng(image, bad, error));
    EXPECT_NE(error.find(bad), std::string::npos);
}

}  // namespace
