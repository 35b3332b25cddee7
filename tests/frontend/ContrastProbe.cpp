// Reads the HUD's contrast off the real window's pixels. One process and one window play the
// levels in turn (the bot drives from the Go), and on a few frames of each (after the first, with
// the steering wheel in place of the arrows), and with the pause panel up, every drawn text, symbol and control is found in the picture: the pixels of its own
// colour against the colour most of the rest of its rectangle shows (its plate, or what lies
// behind it). Prints a line per level and frame, and one per element under the ratio asked for.
//
//   contrast_probe [--levels 0,1,...] [--at 12,20] [--high-contrast 0|1] [--ratio R] [--shots DIR]
//                  [vortrel options]
//
// --shots DIR: each frame read is also written there as a PNG (levelNN-WHEN.png).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/gl/Gl.hpp"
#include "frontend/gl/Screenshot.hpp"
#include "game/Game.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

std::vector<double> numbers(const std::string& list) {
    std::vector<double> out;
    std::stringstream s(list);
    for (std::string item; std::getline(s, item, ',');)
        if (!item.empty()) out.push_back(std::stod(item));
    return out;
}

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(const std::array<float, 3>& c) {
    return 0.2126f * linear(c[0]) + 0.7152f * linear(c[1]) + 0.0722f * linear(c[2]);
}
float ratio(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom, as GL reads them
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]; }
};

struct Reading {
    int own = 0;      // pixels of the element's own colour
    int area = 0;
    float ratio = 0;  // of those against the most common other colour
};

// Pixels within reach of `want` are the element's; the rest are binned by colour and the
// fullest bin is what it stands on.
// A round control is read inside its disc only: its corners are the world's.
// Pixels near one of `skip` (the captions and symbols on a control) count as neither.
Reading read(const Picture& pic, const vt::Rect& r, vt::Color want, bool round, const std::vector<vt::Color>& skip) {
    Reading out;
    const int x0 = std::max(0, int(std::floor(r.x))), x1 = std::min(pic.w, int(std::ceil(r.x + r.width)));
    const int y0 = std::max(0, int(std::floor(r.y))), y1 = std::min(pic.h, int(std::ceil(r.y + r.height)));
    const float wr = want.r * 255, wg = want.g * 255, wb = want.b * 255;
    std::array<double, 3> ownSum{};
    std::vector<int> count(512, 0);
    std::vector<std::array<double, 3>> sum(512, {0, 0, 0});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (round) {
                const float dx = (float(x) + 0.5f - (r.x + r.width / 2)) / (r.width / 2);
                const float dy = (float(y) + 0.5f - (r.y + r.height / 2)) / (r.height / 2);
                if (dx * dx + dy * dy > 1) continue;
            }
            const std::uint8_t* p = pic.at(x, y);
            ++out.area;
            auto far = [&](vt::Color c) {
                return std::max({std::fabs(p[0] - c.r * 255), std::fabs(p[1] - c.g * 255), std::fabs(p[2] - c.b * 255)});
            };
            if (std::any_of(skip.begin(), skip.end(), [&](vt::Color c) { return far(c) <= 40; })) continue;
            const float d = std::max({std::fabs(p[0] - wr), std::fabs(p[1] - wg), std::fabs(p[2] - wb)});
            if (d <= 40) {
                ++out.own;
                for (int c = 0; c < 3; ++c) ownSum[std::size_t(c)] += p[c];
                continue;
            }
            const int bin = (p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5);
            ++count[std::size_t(bin)];
            for (int c = 0; c < 3; ++c) sum[std::size_t(bin)][std::size_t(c)] += p[c];
        }
    const auto best = std::size_t(std::max_element(count.begin(), count.end()) - count.begin());
    if (out.own == 0 || count[best] == 0) return out;
    std::array<float, 3> fg{}, bg{};
    for (std::size_t c = 0; c < 3; ++c) {
        fg[c] = float(ownSum[c] / out.own / 255.0);
        bg[c] = float(sum[best][c] / count[best] / 255.0);
    }
    out.ratio = ratio(fg, bg);
    return out;
}

vt::Color times(vt::Color c, vt::Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

bool isShape(const std::string& s) {
    return s.empty() || s == "square" || s == "rounded rect" || s == "circle" || s == "bar" || s == "ring" ||
           s.find("gauge") != std::string::npos;
}
// Pictures over the screen, not read as symbols: the rain, frost and the wiper blade.
bool isEffect(const std::string& s) { return s == "rain drops" || s == "frost" || s == "wiper blade"; }

bool isScreen(const vt::UiElement& e, vt::Vec2 screen) {
    return e.image && isShape(e.image->sprite) && e.image->color.a > 0.3f && e.screenRect.width >= 0.95f * screen.x &&
           e.screenRect.height >= 0.95f * screen.y;
}

bool inside(const vt::Object* o, const vt::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

struct Tally {
    int texts = 0, symbols = 0, controls = 0, low = 0;
    float lowest = 1e9f;
    std::string lowestWhat;
};

std::string describe(const vt::UiElement& e) {
    std::string s = e.object->path();
    if (e.text) {
        std::string t = e.text->text();
        std::replace(t.begin(), t.end(), '\n', ' ');
        s += " \"" + t + "\"";
    }
    return s;
}

void check(const vt::UiElement& e, const char* kind, const Picture& pic, const vt::Rect& r, vt::Color want,
           int minOwn, float needed, const std::string& where, Tally& t, const std::vector<vt::Color>& skip = {}) {
    const Reading got = read(pic, r, want, e.image && e.image->sprite == "circle" && e.selectable, skip);
    std::string what = describe(e) + " (" + kind + ")";
    if (got.own < minOwn) {
        std::printf("unseen: %s: %s: %d pixels of its colour in %d\n", where.c_str(), what.c_str(), got.own, got.area);
        ++t.low;
        return;
    }
    if (got.ratio < t.lowest) {
        t.lowest = got.ratio;
        t.lowestWhat = what;
    }
    if (got.ratio < needed) {
        std::printf("low: %s: %s at %.2f:1 (%d of %d pixels its own)\n", where.c_str(), what.c_str(), double(got.ratio),
                    got.own, got.area);
        ++t.low;
    }
}

const vt::Object* outline(const vt::UiElement& control) {
    for (const vt::Object* k : control.object->children())
        if (k->name() == "ContrastOutline") return k;
    return nullptr;
}

// As the renderer draws it: tinted by the state of the control it is on or in.
vt::Color tintOf(const vt::UiElement& e) { return e.control ? e.control->tint() : vt::Color{1, 1, 1, 1}; }

void measure(vt::World& world, const Picture& pic, float needed, const std::string& where) {
    const std::vector<vt::UiElement> list = world.service<vt::UiSystem>().elements();
    const vt::Vec2 screen{float(pic.w), float(pic.h)};
    Tally t;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const vt::UiElement& e = list[i];
        if (e.clipped) continue;
        const vt::Rect& r = e.screenRect;
        if (r.width < 4 || r.height < 4 || isScreen(e, screen)) continue;
        if (r.x < 0 || r.y < 0 || r.x + r.width > screen.x + 1 || r.y + r.height > screen.y + 1) continue;
        // Under a screen drawn later (a panel's backdrop, the busted screen) it is not what is read.
        bool covered = false;
        for (std::size_t j = i + 1; j < list.size() && !covered; ++j)
            covered = isScreen(list[j], screen) && !inside(e.object, list[j].object);
        if (covered) continue;
        const bool text = e.text && e.text->isActiveAndEnabled() && !e.text->text().empty() && e.text->color.a > 0.05f;
        if (text) {
            check(e, "text", pic, r, times(e.text->color, tintOf(e)), 4, needed, where, t);
            ++t.texts;
        }
        if (!e.image || e.image->color.a <= 0.05f) continue;
        const std::string& sprite = e.image->sprite;
        if (!isShape(sprite) && !isEffect(sprite)) {
            check(e, "symbol", pic, r, times(e.image->color, tintOf(e)), 4, needed, where, t);
            ++t.symbols;
        }
        if (e.selectable && e.image->raycastTarget) {
            // A control reads by its outline, or by whatever in it stands out from its plate.
            vt::Color edge{1, 0.882f, 0.302f, 1};
            bool outlined = false;
            for (const vt::Object* k : e.object->children()) outlined = outlined || k->name() == "ContrastOutline";
            if (!outlined) edge = {1, 1, 1, 1};
            // Against its plate: what is on it is read on its own.
            std::vector<vt::Color> onIt;
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const vt::UiElement& k = list[j];
                if (!inside(k.object, e.object) || inside(k.object, outline(e))) continue;
                if (k.text && !k.text->text().empty()) onIt.push_back(times(k.text->color, tintOf(k)));
                if (k.image && !isShape(k.image->sprite)) onIt.push_back(times(k.image->color, tintOf(k)));
            }
            const vt::Color want = times(edge, tintOf(e));
            std::erase_if(onIt, [&](vt::Color c) {
                return std::max({std::fabs(c.r - want.r), std::fabs(c.g - want.g), std::fabs(c.b - want.b)}) < 0.16f;
            });
            check(e, outlined ? "outline" : "control", pic, r, want, int(r.width + r.height) / 2, needed, where, t, onIt);
            ++t.controls;
        }
    }
    std::printf("frame: %s: %d texts, %d symbols, %d controls; lowest %.2f:1 (%s); %d below\n", where.c_str(), t.texts,
                t.symbols, t.controls, double(t.lowest), t.lowestWhat.c_str(), t.low);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> rest;
    std::vector<double> levels, at = {12, 20};
    int contrast = 1;
    std::string shots;
    float needed = 7;
    for (int i = 0; i < 20; ++i) levels.push_back(i);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--levels" && more) levels = numbers(argv[++i]);
        else if (a == "--at" && more) at = numbers(argv[++i]);
        else if (a == "--high-contrast" && more) contrast = std::stoi(argv[++i]);
        else if (a == "--ratio" && more) needed = std::stof(argv[++i]);
        else if (a == "--shots" && more) shots = argv[++i];
        else rest.push_back(a);
    }
    std::sort(at.begin(), at.end());
    frontend::Options options;
    std::string error;
    if (!frontend::parseOptions(rest, options, error)) {
        std::fprintf(stderr, "contrast_probe: %s\n", error.c_str());
        return 2;
    }
    frontend::Session session(options);
    vt::World& world = session.world();
    auto& settings = world.service<vt::Settings>();
    settings.set(game::keys::HighContrast, contrast);
    // The edge markers and the cue frame show too, so they are read with the rest.
    settings.set(game::keys::SoundVisible, 1);

    frontend::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.vsync = false;
    config.audio = false;
    config.fixedStep = options.dt;
    frontend::DesktopApp app(world, config);
    if (!app.open()) return 1;
    Picture pic;
    bool grab = false;
    std::string shot;  // where the frame read goes, if anywhere
    app.setAfterDraw([&] {
        if (!grab) return;
        pic.w = app.pixelWidth();
        pic.h = app.pixelHeight();
        pic.rgba.assign(std::size_t(pic.w) * std::size_t(pic.h) * 4, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, pic.w, pic.h, GL_RGBA, GL_UNSIGNED_BYTE, pic.rgba.data());
        if (!shot.empty() && !frontend::saveFramebuffer(shot, pic.w, pic.h))
            std::fprintf(stderr, "contrast_probe: %s not written\n", shot.c_str());
    });
    const double dt = options.dt > 0 ? options.dt : 1.0 / 60;
    auto& scenes = world.service<vt::SceneManager>();
    for (double level : levels) {
        // The last level was left paused; the game's own scene changes set the time going again.
        world.time().timeScale = 1.0f;
        game::chooseLevel(world, int(level), 0);
        if (!scenes.loadScene("GamePlayVortrel")) {
            std::fprintf(stderr, "contrast_probe: the gameplay scene does not load\n");
            return 1;
        }
        world.step(dt);  // the load takes effect at the frame's end
        auto bot = std::make_unique<game::Bot>(world);
        double played = 0;
        auto drawn = [&](const std::string& where, const std::string& when) {
            char name[64];
            std::snprintf(name, sizeof name, "/level%02d-%s.png", int(level), when.c_str());
            shot = shots.empty() ? std::string() : shots + name;
            grab = true;
            bot->beforeFrame();
            app.frame(dt);
            grab = false;
            measure(world, pic, needed, where);
        };
        for (double t : at) {
            // Between the frames read, the world runs without drawing: the level's own pace, far
            // quicker than a software renderer draws.
            for (; played + dt < t; played += dt) {
                bot->beforeFrame();
                world.step(dt);
            }
            drawn("level " + std::to_string(int(level)) + " at " + std::to_string(int(t)) + " s",
                  std::to_string(int(t)) + "s");
            played += dt;
            // The later frames with the steering wheel up in place of the arrows.
            if (t == at.front())
                if (vt::Object* sw = world.findPath("/Canvas/HUD/ControlSwitch"))
                    if (auto* b = sw->getComponent<vt::Button>(); b && b->isInteractable())
                        world.service<vt::UiSystem>().press(*b);
        }
        // The pause panel over the level.
        if (vt::Object* pause = world.findPath("/Canvas/HUD/PauseButton"))
            if (auto* b = pause->getComponent<vt::Button>(); b && b->isInteractable()) {
                world.service<vt::UiSystem>().press(*b);
                world.step(dt);
                drawn("level " + std::to_string(int(level)) + " paused", "paused");
            }
    }
    return 0;
}
