/*
 * Renders the funnel as plain text with a heading row, a row for each level and a closing row of
 * totals. All cells are made as strings first, because a column's width is known only once its
 * longest cell has been seen; a second pass then pads and joins them.
 */
#include "frontend/report/FunnelTable.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace frontend::report {

namespace {

std::string seconds(std::optional<double> s) {
    if (!s) return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.1f s", *s);
    return b;
}

// Takes a fraction, not a percentage: 0.256 prints as "26%". No value prints as a dash, which
// keeps it distinct from a real 0%.
std::string share(std::optional<double> v) {
    if (!v) return "-";
    char b[16];
    std::snprintf(b, sizeof b, "%.0f%%", *v * 100.0);
    return b;
}

std::string bandTitle(const BonusBand& b) {
    // A negative toPercent marks a band with no upper end: bonus 3 from 90 gives "+3 (90%+)",
    // while bonus 1 from 50 to 89 gives "+1 (50-89%)".
    std::string range = b.toPercent < 0 ? std::to_string(b.fromPercent) + "%+"
                                        : std::to_string(b.fromPercent) + "-" + std::to_string(b.toPercent) + "%";
    return "+" + std::to_string(b.bonus) + " (" + range + ")";
}

std::vector<std::string> cells(const std::string& level, const LevelRow& r) {
    std::vector<std::string> c = {level,
                                  std::to_string(r.started),
                                  std::to_string(r.completed),
                                  std::to_string(r.failed),
                                  std::to_string(r.paused),
                                  seconds(r.meanTime()),
                                  r.bestTime ? std::to_string(*r.bestTime) + " s" : "-"};
    // Follows the order of bands(), as the heading does, so each share lands under its own title.
    for (std::size_t b = 0; b < LevelFunnel::bands().size(); ++b) c.push_back(share(r.bandShare(b)));
    return c;
}

}  // namespace

std::string funnelTable(const LevelFunnel& funnel) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> head = {"level", "started", "completed", "failed", "paused", "mean time", "best time"};
    for (const BonusBand& b : LevelFunnel::bands()) head.push_back(bandTitle(b));
    rows.push_back(head);
    for (const auto& [level, r] : funnel.levels()) rows.push_back(cells(std::to_string(level + 1), r));
    rows.push_back(cells("all", funnel.total()));

    // Sized by the heading, so a column added to cells() needs a heading too, or the loop below
    // would index past the end.
    std::vector<std::size_t> width(head.size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += "  ";
            out += std::string(width[i] - row[i].size(), ' ') + row[i];  // right-aligned: figures line up
        }
        out += '\n';
    }
    return out;
}

}  // namespace frontend::report
