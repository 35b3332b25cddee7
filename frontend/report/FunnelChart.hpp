#pragma once
// The funnel as a bar chart: three bars per level (started, completed, failed) on a counted axis,
// with the level numbers as the player sees them, drawn in DejaVu Sans and written as a PNG.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/report/LevelFunnel.hpp"

namespace vt {
class FileIo;
}

namespace frontend::report {

struct ChartBar {
    int level = 0;   // 0-based index
    int series = 0;  // 0 started, 1 completed, 2 failed
    long long value = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, y down; x1 and y1 one past the bar
};

struct ChartLayout {
    int width = 0, height = 0;
    int plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
    long long axisMax = 1;
    long long tickStep = 1;
    std::vector<ChartBar> bars;
};

struct ChartImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows top down, three bytes a pixel
};

class FunnelChart {
public:
    static constexpr std::array<std::uint32_t, 3> kSeriesColour = {0x4C78A8, 0x54A24B, 0xE45756};
    static const char* fontPath();

    static ChartLayout layout(const LevelFunnel& funnel, int width, int height);
    // `warning` is set when the font cannot be read: the chart then has its bars but no text.
    static ChartImage draw(const LevelFunnel& funnel, int width, int height, std::string& warning);
    // A new file beside `path`, renamed over it once whole; only a regular file or nothing is
    // replaced. False with one line in `error`. `io` stands in for the system's file calls.
    static bool writePng(const ChartImage& image, const std::string& path, std::string& error,
                         vt::FileIo* io = nullptr);
};

}  // namespace frontend::report
