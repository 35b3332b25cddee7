/*
 * Turns per-level run counts into a grouped bar chart in a plain RGB buffer, and that buffer into
 * a PNG file. The layout step does the arithmetic alone, giving the plot area, the axis scale and
 * one rectangle per bar; drawing calls it first and then paints from back to front, since later
 * paint covers earlier. Text goes through a font read from disk on each draw, and without it the
 * chart still comes out, with a warning and no words. Writing is a separate last step that takes
 * any finished image.
 */
#include "frontend/report/FunnelChart.hpp"

#include "platform/settings/ReplaceFile.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// Static, so the desktop front end's own copies in the same program do not clash with these.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace frontend::report {

namespace {

// Colours are 0xRRGGBB, taken apart in Canvas::put.
constexpr std::uint32_t kBackground = 0xF7F7F5;
constexpr std::uint32_t kInk = 0x222222;
constexpr std::uint32_t kGrid = 0xDDDDDA;
// Indexed by series number, in the same order as seriesValue and kSeriesColour.
constexpr const char* kSeriesName[3] = {"started", "completed", "failed"};

// Clipped painting on an image it only refers to, so the image must outlive it.
struct Canvas {
    ChartImage& img;
    // x1 and y1 are exclusive. An empty rectangle, such as the bar of a zero count, paints
    // nothing.
    void fill(int x0, int y0, int x1, int y1, std::uint32_t c) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, img.width), y1 = std::min(y1, img.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c, 255);
    }
    void put(int x, int y, std::uint32_t c, int alpha) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height || alpha <= 0) return;
        // Rows run from the top, three bytes a pixel with no padding, which is the stride writePng
        // passes on.
        std::uint8_t* p = &img.rgb[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 3];
        const int rgb[3] = {int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255};
        // Blends by alpha out of 255, with 127 added to round to nearest: ink 34 at alpha 128 over
        // 247 gives 35848 / 255 = 140. Alpha 255 gives the colour itself.
        for (int k = 0; k < 3; ++k) p[k] = std::uint8_t((rgb[k] * alpha + p[k] * (255 - alpha) + 127) / 255);
    }
};

// DejaVu Sans through stb_truetype; empty when the font file cannot be read.
struct Font {
    // `info` keeps a pointer into these bytes, so they must stay in place and unchanged while the
    // font is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    explicit Font(const char* path) {
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), {});
        // The empty check comes first, so stb_truetype is never handed an empty buffer.
        ok = !data.empty() && stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    }
    // Adds up the same advances and kerning as draw, so text aligned by this width lands where
    // expected. Each char is taken as a whole code point, so strings have to be ASCII.
    int width(const std::string& s, float px) const {
        if (!ok) return 0;
        const float scale = stbtt_ScaleForPixelHeight(&info, px);
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, s[i], &adv, &lsb);
            w += float(adv) * scale;
            if (i + 1 < s.size()) w += float(stbtt_GetCodepointKernAdvance(&info, s[i], s[i + 1])) * scale;
        }
        return int(std::ceil(w));
    }
    // `y` is the top of the text line.
    void draw(Canvas& cv, const std::string& s, int x, int y, float px, std::uint32_t colour) const {
        if (!ok) return;
        const float scale = stbtt_ScaleForPixelHeight(&info, px);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // Glyph offsets count from the baseline, so the top of the line is moved down by the
        // scaled ascent.
        const int baseline = y + int(std::lround(float(ascent) * scale));
        // The pen stays fractional and each glyph is rounded on its own, so rounding errors do not
        // add up along the line.
        float pen = float(x);
        for (std::size_t i = 0; i < s.size(); ++i) {
            int w = 0, h = 0, ox = 0, oy = 0;
            // The bitmap holds coverage from 0 to 255, used as alpha. A space has no pixels, so
            // the loops do nothing for it.
            unsigned char* glyph = stbtt_GetCodepointBitmap(&info, scale, scale, s[i], &w, &h, &ox, &oy);
            const int gx = int(std::lround(pen)) + ox;
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c) cv.put(gx + c, baseline + oy + r, colour, glyph[r * w + c]);
            stbtt_FreeBitmap(glyph, nullptr);
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, s[i], &adv, &lsb);
            pen += float(adv) * scale;
            if (i + 1 < s.size()) pen += float(stbtt_GetCodepointKernAdvance(&info, s[i], s[i + 1])) * scale;
        }
    }
};

long long seriesValue(const LevelRow& r, int series) {
    return series == 0 ? r.started : series == 1 ? r.completed : r.failed;
}

// 1, 2 or 5 times a power of ten, so the axis has at most six steps.
long long niceStep(long long top) {
    long long step = 1;
    for (;;) {
        // The first candidate whose six steps reach `top` wins: for 45, a step of 5 reaches only
        // 30, so 10 is taken.
        for (long long m : {1LL, 2LL, 5LL})
            if (top <= m * step * 6) return m * step;
        step *= 10;
    }
}

}  // namespace

const char* FunnelChart::fontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Bars come out level by level in the funnel's order, three for each level in series order; draw
// relies on that grouping.
ChartLayout FunnelChart::layout(const LevelFunnel& funnel, int width, int height) {
    ChartLayout l;
    l.width = width;
    l.height = height;
    // The margins leave room for the value labels on the left, the title and legend above, and the
    // level labels and axis name below.
    l.plotLeft = 80;
    l.plotTop = 80;
    l.plotRight = width - 24;
    l.plotBottom = height - 64;
    long long top = 0;
    for (const auto& [level, r] : funnel.levels())
        for (int s = 0; s < 3; ++s) top = std::max(top, seriesValue(r, s));
    l.tickStep = niceStep(std::max(top, 1LL));
    // Rounds the top up to a whole step, 45 with step 10 giving 50. At least one step is kept, so
    // the divisions by axisMax never meet zero.
    l.axisMax = std::max(1LL, (top + l.tickStep - 1) / l.tickStep) * l.tickStep;

    const int n = int(funnel.levels().size());
    if (n == 0) return l;
    const double group = double(l.plotRight - l.plotLeft) / n;
    // Three bars share 80% of the group, each 1 to 40 pixels wide. A width of 1000 with 10 levels
    // gives groups of 89.6 and bars of 23, the first starting at x 90.
    const int barWidth = std::max(1, std::min(40, int(group * 0.8 / 3)));
    const int plotHeight = l.plotBottom - l.plotTop;
    int g = 0;
    for (const auto& [level, r] : funnel.levels()) {
        const int left = l.plotLeft + int(group * g + (group - 3.0 * barWidth) / 2);
        for (int s = 0; s < 3; ++s) {
            ChartBar b;
            b.level = level;
            b.series = s;
            b.value = seriesValue(r, s);
            b.x0 = left + s * barWidth;
            b.x1 = b.x0 + barWidth - (barWidth > 3 ? 1 : 0);  // a hairline between neighbours
            b.y1 = l.plotBottom;
            // y grows downwards, so height is taken off the bottom: 45 on an axis to 50 in a plot
            // 400 high rises 360 pixels.
            b.y0 = l.plotBottom - int(std::lround(double(plotHeight) * double(b.value) / double(l.axisMax)));
            l.bars.push_back(b);
        }
        ++g;
    }
    return l;
}

ChartImage FunnelChart::draw(const LevelFunnel& funnel, int width, int height, std::string& warning) {
    const ChartLayout l = layout(funnel, width, height);
    ChartImage img{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 3)};
    Canvas cv{img};
    cv.fill(0, 0, width, height, kBackground);
    const Font font(fontPath());
    // `warning` is set only here, and otherwise keeps what the caller had in it.
    if (!font.ok) warning = std::string("cannot read the font ") + fontPath() + ": the chart has no text (install fonts-dejavu-core)";

    font.draw(cv, "Runs per level", 24, 18, 26, kInk);
    // Legend, right-aligned on the title's line.
    int lx = width - 24;
    // Placed from the right edge leftwards, so the series go in reverse to read started,
    // completed, failed.
    for (int s = 2; s >= 0; --s) {
        lx -= font.width(kSeriesName[s], 16);
        font.draw(cv, kSeriesName[s], lx, 26, 16, kInk);
        // 14 pixels of swatch and 8 of gap before the name.
        lx -= 22;
        cv.fill(lx, 28, lx + 14, 42, kSeriesColour[std::size_t(s)]);
        lx -= 18;
    }

    const int plotHeight = l.plotBottom - l.plotTop;
    // axisMax is a multiple of tickStep, so the last line falls exactly on the top of the plot.
    // The rounding matches layout's, so a bar whose value is on a tick meets its line.
    for (long long v = 0; v <= l.axisMax; v += l.tickStep) {
        const int y = l.plotBottom - int(std::lround(double(plotHeight) * double(v) / double(l.axisMax)));
        cv.fill(l.plotLeft, y, l.plotRight, y + 1, kGrid);
        const std::string label = std::to_string(v);
        font.draw(cv, label, l.plotLeft - 10 - font.width(label, 14), y - 9, 14, kInk);
    }
    font.draw(cv, "runs", l.plotLeft - 10 - font.width("runs", 15), l.plotTop - 34, 15, kInk);

    for (const ChartBar& b : l.bars) cv.fill(b.x0, b.y0, b.x1, b.y1, kSeriesColour[std::size_t(b.series)]);
    // Axes over the bars' feet.
    cv.fill(l.plotLeft - 1, l.plotTop, l.plotLeft + 1, l.plotBottom + 1, kInk);
    cv.fill(l.plotLeft - 1, l.plotBottom, l.plotRight, l.plotBottom + 2, kInk);

    // Crowded groups label every few levels so the numbers never run into each other.
    const std::size_t groups = l.bars.size() / 3;
    // Levels are sorted, so the last one has the longest number; the width is measured as shown,
    // counted from one.
    const int widest = font.width(std::to_string(funnel.levels().empty() ? 1 : funnel.levels().rbegin()->first + 1), 14);
    const double groupWidth = groups ? double(l.plotRight - l.plotLeft) / double(groups) : 1.0;
    // With labels 20 wide and groups of 10, 28 / 10 rounds up to 3, so every third level is
    // labelled.
    const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil((widest + 8) / groupWidth)));
    // Steps by whole groups, so `i` is a level's first bar and `i + 2` its last.
    for (std::size_t i = 0; i < l.bars.size(); i += 3 * every) {
        const std::string label = std::to_string(l.bars[i].level + 1);
        const int mid = (l.bars[i].x0 + l.bars[i + 2].x1) / 2;
        font.draw(cv, label, mid - font.width(label, 14) / 2, l.plotBottom + 8, 14, kInk);
    }
    const std::string axis = l.bars.empty() ? "no level has been played in this log" : "level";
    font.draw(cv, axis, (l.plotLeft + l.plotRight - font.width(axis, 15)) / 2, height - 30, 15, kInk);
    return img;
}

bool FunnelChart::writePng(const ChartImage& image, const std::string& path, std::string& error, vt::FileIo* io) {
    // Encoded in memory, then written whole beside the target and renamed: stb's own file
    // writer checks neither its writes nor the close, and would open a FIFO and wait.
    std::string bytes;
    // stb hands back encoded bytes through a plain function pointer, so the target string travels
    // as the context argument and the lambda captures nothing.
    auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), std::size_t(size)); };
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        error = "cannot encode the chart for " + path;
        return false;
    }
    // Used when the caller passes no `io` of its own; it has to live until replaceFile returns.
    vt::PosixFileIo posix;
    return vt::replaceFile(io ? *io : posix, path, bytes, error);
}

}  // namespace frontend::report
