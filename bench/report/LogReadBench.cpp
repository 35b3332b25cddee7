// Reading a log of a million events, as the game writes them, into the level funnel; the goal is
// under two seconds. The second benchmark sends every line through the full JSON parser, to show
// what the lean scanner saves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "frontend/report/LevelFunnel.hpp"
#include "frontend/report/LineScanner.hpp"
#include "frontend/report/LogReader.hpp"

namespace {

using namespace frontend::report;

// Writes one synthetic log to the temp directory and times two ways of turning it into a
// LevelFunnel: LogReader on the whole file, and getline with LineScanner::scanJson on each line.
// Whichever benchmark runs first creates the log before its timed loop, and the other reuses it.
// The path is also kept in gMade so that main can delete the file after the benchmarks have
// finished.
constexpr int kEvents = 1'000'000;
std::string gMade;  // the log written, removed at the end

// A plausible mix: for each run a start, some pauses and resumes, an end; and menu events between.
const std::string& millionEventLog() {
    // The static's initialiser runs once, on the first call. The stream is closed when the lambda
    // returns, so the text is flushed before a reader opens the path. The process id in the name
    // keeps two runs at the same time from sharing a file.
    static const std::string path = [] {
        const std::string p = std::filesystem::temp_directory_path().string() + "/vortrel-bench-analytics-" +
                              std::to_string(::getpid()) + ".jsonl";
        std::ofstream out(p, std::ios::binary);
        char line[256];
        unsigned seed = 12345;
        // The comma operator makes this step the generator first and then return 16 bits of the
        // new state, 0 to 65535. The fixed seed gives the same log on each run, and the unsigned
        // arithmetic wraps without undefined behaviour.
        auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
        // There is no increment here because i counts lines, not runs: the body adds one after
        // each line it writes.
        for (int i = 0; i < kEvents;) {
            const int level = int(next() % 20);
            // Limits go from 60 to 120 s in steps of 15 and depend on the level alone: level 7
            // gives 60 + 15 * 2 = 90.
            const int limit = 60 + 15 * (level % 5);
            auto stamp = [&](char* buf, std::size_t n, const char* channel, const std::string& rest) {
                // i is captured by reference and read as milliseconds, so each line is stamped 1
                // ms after the one before: i = 61234 becomes 10:01:01.234. The newline is part of
                // the format, so a line cut short by the buffer size would run into the next one.
                std::snprintf(buf, n, R"({"time":"2026-12-24T10:%02d:%02d.%03dZ","channel":"%s",%s})" "\n", (i / 60000) % 60,
                              (i / 1000) % 60, i % 1000, channel, rest.c_str());
            };
            stamp(line, sizeof line, "engine",
                  R"("name":"LevelStarted_Carrer_Level_)" + std::to_string(level) + R"(","timeLimit":)" + std::to_string(limit));
            out << line, ++i;
            for (unsigned p = next() % 3; p > 0 && i < kEvents; --p) {
                stamp(line, sizeof line, "app", R"("name":"GAME_PAUSE_LEVEL_)" + std::to_string(level) + "\"");
                out << line, ++i;
                stamp(line, sizeof line, "app", R"("name":"GAME_RESUME_LEVEL_)" + std::to_string(level) + "\"");
                out << line, ++i;
            }
            const bool won = next() % 3 != 0;
            // A win uses less than the limit and a loss one second more: with a limit of 90, a win
            // takes 0 to 89 and a loss 91.
            const int used = won ? int(next() % unsigned(limit)) : limit + 1;
            stamp(line, sizeof line, "app",
                  std::string(R"("name":")") + (won ? "GAME_COMPLETE_LEVEL_" : "GAME_FAIL_LEVEL_") + std::to_string(level) +
                      R"(","timeUsed":)" + std::to_string(used) + R"(,"timeLimit":)" + std::to_string(limit));
            out << line, ++i;
            if (next() % 4 == 0 && i < kEvents) {
                stamp(line, sizeof line, "app", R"("name":"GAME_HOME_LEVEL_)" + std::to_string(level) + "\"");
                out << line, ++i;
            }
        }
        gMade = p;
        return p;
    }();
    return path;
}

void BM_ReadMillionEventLog(benchmark::State& state) {
    const std::string& path = millionEventLog();
    for (auto _ : state) {
        // The funnel and reader are new in each pass, so the event count checked below covers one
        // reading of the file, not a running total.
        LevelFunnel funnel;
        LogReader reader(funnel);
        std::string error;
        if (!reader.readFile(path, error)) state.SkipWithError(error.c_str());
        if (reader.stats().events != kEvents || reader.stats().jsonLines != 0) state.SkipWithError("the log was not read whole");
        benchmark::DoNotOptimize(funnel.total().completed);
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ReadMillionEventLog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ParseMillionEventLogWithJsonOnly(benchmark::State& state) {
    const std::string& path = millionEventLog();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        LevelFunnel funnel;
        LogEntry entry;
        // getline strips the newline, and one LogEntry is reused for all lines. Lines that
        // scanJson does not class as an Event are left out of the funnel.
        while (std::getline(in, line))
            if (LineScanner::scanJson(line, entry) == LineKind::Event) funnel.add(entry);
        benchmark::DoNotOptimize(funnel.total().completed);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ParseMillionEventLogWithJsonOnly)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // gMade stays empty when a filter on the command line selects neither benchmark, and then
    // there is nothing to delete.
    if (!gMade.empty()) std::filesystem::remove(gMade);
}
