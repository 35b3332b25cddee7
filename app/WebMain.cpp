// vortrel in a browser page: the page passes its URL's query as the command line
// (?level=0&vehicle=0&bot=1 is --level 0 --vehicle 0 --bot) and the page's animation frames
// drive the game from then on.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "frontend/Options.hpp"
#include "frontend/web/WebApp.hpp"
#include "platform/core/Log.hpp"

namespace {
frontend::WebApp* app = nullptr;  // lives as long as the page; null when the game did not start
std::string stopReason;

// The page says why it stopped, in place of its loading line, and the outcome says it too.
int stopped(const std::string& why, int code) {
    stopReason = why;
    vt::Log::error(why);
    EM_ASM({ var s = document.getElementById('status'); if (s) s.textContent = UTF8ToString($0); }, why.c_str());
    return code;
}

void frame() { app->frame(emscripten_get_now()); }
}  // namespace

extern "C" {
// What the page reads and calls.
EMSCRIPTEN_KEEPALIVE const char* vortrel_outcome() {
    static std::string text;
    if (app) text = app->outcomeJson();
    else text = nlohmann::json{{"outcome", "not started"}, {"error", stopReason}}.dump();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void vortrel_save() {
    if (app) app->saveNow();
}
EMSCRIPTEN_KEEPALIVE void vortrel_mix(float* out, int frames) {
    if (app) app->mix(out, frames);
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    frontend::Options options;
    std::string error;
    if (!frontend::parseOptions(args, options, error)) return stopped("The page's address is not understood: " + error, 2);
    // The folder IndexedDB keeps across visits (mounted by the page before main).
    if (options.dataDir.empty()) options.dataDir = "/data";
    app = new frontend::WebApp(options);
    if (!app->open()) {
        // Half opened, it would be called on the next key, touch or tab switch: it goes, and the
        // page's calls find no game.
        const std::string why = app->whyNotOpen();
        delete app;
        app = nullptr;
        return stopped(why.empty() ? "The game cannot start here." : why, 1);
    }
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
