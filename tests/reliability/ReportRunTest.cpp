// The program's report of what its own plays wrote: a level played by the bot, then
// `vortrel report` on the same data folder, both as separate runs of the program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"

namespace vt::reliability {
namespace {

// The cells of the table's row that starts with `level`; cells are two or more spaces apart.
std::vector<std::string> row(const std::string& table, const std::string& level) {
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::size_t i = line.find_first_not_of(' ');
        while (i != std::string::npos) {
            const std::size_t gap = line.find("  ", i);
            cells.push_back(line.substr(i, gap == std::string::npos ? gap : gap - i));
            i = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
        }
        if (!cells.empty() && cells[0] == level) return cells;
    }
    return {};
}

TEST(ReportRun, tellsTheLevelsTheGameWroteAsThePanelsShowedThem) {
    ScratchDir dir("report");
    const std::string data = dir.file("data");
    const ChildRun play = runChild({"--headless", "--data-dir", data, "--level", "2", "--vehicle", "0", "--bot",
                                    "--max-seconds", "200"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const auto end = play.out.find_last_not_of('\n');
    const nlohmann::json outcome = nlohmann::json::parse(play.out.substr(play.out.rfind('\n', end) + 1), nullptr, false);
    ASSERT_EQ(outcome.value("outcome", ""), "complete") << play.out;
    const int used = outcome["totalPlayTime"];

    const ChildRun report = runChild({"report", data});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const std::vector<std::string> level3 = row(report.out, "3");  // index 2, as the panel numbers it
    ASSERT_EQ(level3.size(), 10u) << report.out;
    EXPECT_EQ(level3[1], "1") << report.out;  // started
    EXPECT_EQ(level3[2], "1") << report.out;  // completed
    EXPECT_EQ(level3[3], "0") << report.out;  // failed
    EXPECT_EQ(level3[5], std::to_string(used) + ".0 s") << report.out;  // the mean of one
    EXPECT_EQ(level3[6], std::to_string(used) + " s") << report.out;
    // One completion: all of it in one band.
    int whole = 0;
    for (std::size_t b = 7; b < level3.size(); ++b) whole += level3[b] == "100%";
    EXPECT_EQ(whole, 1) << report.out;
    EXPECT_EQ(report.out.find("skipped"), std::string::npos) << report.out;

    const ChildRun none = runChild({"report", dir.file("empty")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no analytics log"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace vt::reliability
