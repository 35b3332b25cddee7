// vortrel: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/CrashHandler.hpp"
#include "frontend/Options.hpp"
#include "frontend/desktop/DesktopRunner.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "frontend/report/ReportCommand.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/ContentLookup.hpp"

int main(int argc, char** argv) {
    frontend::installCrashHandler();
    std::vector<std::string> args(argv + 1, argv + argc);
    // A command of its own, with its own arguments: it reads the log and plays nothing.
    if (!args.empty() && args[0] == "report")
        return frontend::report::runReport({args.begin() + 1, args.end()}, std::cout, std::cerr);
    frontend::Options options;
    std::string error;
    if (!frontend::parseOptions(args, options, error)) {
        std::fprintf(stderr, "vortrel: %s\n%s", error.c_str(), frontend::usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(frontend::usageText(), stdout);
        return 0;
    }
    // Before anything reads a file: the program may have been moved or installed.
    const vt::ContentFound content = vt::ContentLookup::find(vt::ContentLookup::forThisProgram(options.contentDir));
    if (content.dir.empty()) {
        std::fprintf(stderr, "vortrel: %s\n", content.error.c_str());
        return 2;
    }
    vt::ContentFiles::setRoot(content.dir);
    if (options.headless) vt::Log::setQuiet(true);
    if (vt::LogLevel level; vt::Log::levelNamed(options.logLevel, level)) vt::Log::setMinimumLevel(level);
    if (options.headless) return frontend::runHeadless(options, std::cout);
    return frontend::runDesktop(options);
}
