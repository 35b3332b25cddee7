// vortrel: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/CrashHandler.hpp"
#include "frontend/Options.hpp"
#include "frontend/desktop/DesktopRunner.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
    frontend::installCrashHandler();
    std::vector<std::string> args(argv + 1, argv + argc);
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
    if (options.headless) {
        vt::Log::setQuiet(true);
        return frontend::runHeadless(options, std::cout);
    }
    return frontend::runDesktop(options);
}
