/*
 * Carries the report command from its arguments to its exit status. It finds the log files of one
 * data folder, reads them oldest first through a single LogReader into a single LevelFunnel,
 * prints the table and, if asked, draws the chart from the same funnel. A failure puts a message
 * on err and returns at once, so the chart is tried only after the table has been flushed.
 */
#include "frontend/report/ReportCommand.hpp"

#include <filesystem>

#include "frontend/report/FunnelChart.hpp"
#include "frontend/report/FunnelTable.hpp"
#include "frontend/report/LogReader.hpp"
#include "platform/settings/DataDir.hpp"

namespace frontend::report {

namespace {

constexpr int kChartWidth = 960;
constexpr int kChartHeight = 540;

// The log and the older files it was moved into, oldest first; the ones that exist.
std::vector<std::string> logFiles(const std::string& dir) {
    std::vector<std::string> files;
    const std::string log = dir + "/analytics.jsonl";
    // Links count as there, so that reading them is refused rather than passed over.
    auto there = [](const std::string& f) {
        std::error_code ec;
        // symlink_status looks at the link itself, so even one that points nowhere is listed.
        return std::filesystem::exists(std::filesystem::symlink_status(f, ec));
    };
    // A higher number is an older file, so counting down from ".9" to ".1" and then adding the log
    // itself gives the order. Gaps in the numbers are passed over.
    for (int k = 9; k >= 1; --k)
        if (there(log + "." + std::to_string(k))) files.push_back(log + "." + std::to_string(k));
    if (there(log)) files.push_back(log);
    return files;
}

}  // namespace

const char* reportUsage() {
    return "usage: vortrel report [DATA_DIR] [--png FILE]\n"
           "  the runs of each level in DATA_DIR/analytics.jsonl (the game's data folder when not given):\n"
           "  started, completed, failed, paused, the time used, the share in each time-bonus band;\n"
           "  --png FILE also draws them as a chart\n";
}

int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string dir, png;
    bool dirGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << reportUsage();
            return 0;
        }
        if (a == "--png") {
            // The next word is taken as the file name whatever it looks like, even with a leading
            // dash, and the ++i below keeps it from being read as an argument again.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "vortrel report: --png needs a file name\n" << reportUsage();
                return 2;
            }
            png = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not come here; it is taken as a folder name.
            err << "vortrel report: unknown option " << a << "\n" << reportUsage();
            return 2;
        } else if (dirGiven || a.empty()) {
            err << "vortrel report: " << (a.empty() ? "an empty data folder name" : "one data folder only, not " + a)
                << "\n" << reportUsage();
            return 2;
        } else {
            dir = a;
            dirGiven = true;
        }
    }
    if (!dirGiven) dir = vt::resolveDataDir();
    // An empty argument was already refused above with status 2, so an empty name here comes from
    // resolveDataDir().
    if (dir.empty()) {
        err << "vortrel report: there is no data folder; give one: vortrel report DATA_DIR\n";
        return 1;
    }
    const std::vector<std::string> files = logFiles(dir);
    if (files.empty()) {
        err << "vortrel report: no analytics log in " << dir << " (" << dir
            << "/analytics.jsonl): play a level with this data folder first\n";
        return 1;
    }

    LevelFunnel funnel;
    LogReader reader(funnel);
    for (const std::string& f : files) {
        std::string error;
        // The first file that cannot be read ends the command before anything is printed, so no
        // table appears that lacks part of the log.
        if (!reader.readFile(f, error)) {
            err << "vortrel report: " << error << "\n";
            return 1;
        }
    }
    const ReadStats& stats = reader.stats();
    // The last file is the newest: with ".2", ".1" and the log itself present, the log is named
    // "with its 2 older files". Without a current log, the newest older file is named instead.
    out << "Levels in " << files.back()
        << (files.size() > 1 ? " (with its " + std::to_string(files.size() - 1) + " older files)" : "") << ": "
        << stats.events << " events\n";
    out << funnelTable(funnel);
    // Skipped lines are reported below the table but leave the exit status alone.
    if (const std::string bad = stats.badLine(); !bad.empty()) out << bad << "\n";
    // A table that did not reach its reader is no report: a full disk or a closed pipe says so.
    if (!out.flush()) {
        err << "vortrel report: the table could not be written to the standard output\n";
        return 1;
    }

    if (!png.empty()) {
        std::string warning, error;
        const ChartImage image = FunnelChart::draw(funnel, kChartWidth, kChartHeight, warning);
        // A warning does not stop the chart: the image is still written, and the status can still
        // be 0.
        if (!warning.empty()) err << "vortrel report: " << warning << "\n";
        if (!FunnelChart::writePng(image, png, error)) {
            err << "vortrel report: " << error << "\n";
            return 1;
        }
        out << "chart written to " << png << "\n";
        // The line above came after the first flush, so it needs its own check. The chart file
        // stays in place even though the status is 1.
        if (!out.flush()) {
            err << "vortrel report: the chart is written to " << png << ", but the standard output could not be written\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace frontend::report
