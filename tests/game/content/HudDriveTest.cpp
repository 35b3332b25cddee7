// The driving screen as a player sees it through whole levels: the bot drives every level to its
// end and its panel, and on frames sampled on the way no two texts or plates lie over one another,
// and (on the brightest levels) every text and control reads against what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelDrive.hpp"
#include "frontend/gl/FontAtlas.hpp"
#include "frontend/gl/TextLayout.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "LayoutSupport.hpp"

namespace content::test {
namespace {

// What a text covers is its glyphs, laid out as the renderer lays them out, not its rectangle:
// a caption left and its value right share a row's rectangle without touching.
frontend::FontAtlas& font() {
    static frontend::FontAtlas atlas;
    static const bool loaded = atlas.load();
    (void)loaded;
    return atlas;
}

vt::Rect inked(const vt::UiElement& e) {
    const vt::Rect& r = e.canvasRect;
    if (!e.text) return r;
    const frontend::TextBlock b =
        frontend::layoutText(font(), e.text->text(), e.text->fontSize, e.text->bold, r.width, r.height, e.text->alignment);
    if (b.glyphs.empty()) return r;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const frontend::PlacedGlyph& g : b.glyphs) {
        x0 = std::min(x0, g.x0);
        y0 = std::min(y0, g.y0);
        x1 = std::max(x1, g.x1);
        y1 = std::max(y1, g.y1);
    }
    return {r.x + x0, r.y + y0, x1 - x0, y1 - y0};
}

// Frame lines and borders are drawn to meet; only plates, symbols and texts can cover.
bool isLine(const vt::UiElement& e) { return !e.text && (e.canvasRect.width < 8 || e.canvasRect.height < 8); }

std::string describe(const vt::UiElement& e) {
    const vt::Rect r = inked(e);
    std::string what = e.object->path();
    if (e.text) what += " \"" + e.text->text() + "\"";
    return what + " (" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

bool drawsText(const vt::UiElement& e) {
    return e.text && e.text->isActiveAndEnabled() && !e.text->text().empty() && e.text->color.a > 0.05f;
}
bool drawsImage(const vt::UiElement& e) { return e.image && e.image->color.a > 0.05f; }
bool hasContent(const vt::UiElement& e) { return drawsText(e) || drawsImage(e); }

// A panel over the whole screen (a dialog's or a full-screen message's backdrop) with something
// in it; a full-screen picture without children is an effect (the rain, a camera's flash).
bool isScreen(const vt::UiElement& e, const vt::Rect& full) {
    return drawsImage(e) && e.canvasRect.width >= 0.95f * full.width && e.canvasRect.height >= 0.95f * full.height;
}

struct Frame {
    std::vector<vt::UiElement> list;
    std::map<const vt::Object*, std::size_t> at;  // object -> index in list
    vt::Rect full;
};

Frame frameOf(vt::World& world) {
    Frame f;
    f.list = world.service<vt::UiSystem>().elements();
    for (std::size_t i = 0; i < f.list.size(); ++i) f.at[f.list[i].object] = i;
    for (const vt::UiElement& e : f.list)
        if (!e.object->parent() || !e.object->parent()->getComponent<vt::RectTransform>())
            f.full = e.canvasRect;  // a canvas's own rectangle is the screen's
    return f;
}

// The nearest drawn ancestor of an element (its plate, its button), or nullptr.
const vt::UiElement* holder(const Frame& f, const vt::UiElement& e) {
    for (const vt::Object* p = e.object->parent(); p; p = p->parent()) {
        auto it = f.at.find(p);
        if (it != f.at.end() && hasContent(f.list[it->second])) return &f.list[it->second];
    }
    return nullptr;
}

// Pairs of drawn things that cover one another. Things are compared with those that share their
// holder (the siblings on one plate, or the top-level plates of the screen); a screen-wide panel
// hides what lies under it, and two such panels up at once are themselves an overlap.
std::vector<std::string> overlaps(const Frame& f) {
    std::vector<std::string> out;
    std::vector<const vt::UiElement*> screens;
    for (const vt::UiElement& e : f.list)
        if (isScreen(e, f.full) && !e.object->children().empty()) screens.push_back(&e);
    const vt::UiElement* top = screens.empty() ? nullptr : screens.back();
    // A dialog (a Modal: the rate dialog over the completion panel) may stand over a screen.
    if (screens.size() > 1 && !top->object->getComponent<vt::Modal>())
        out.push_back(describe(*screens[screens.size() - 2]) + " is up under " + describe(*screens.back()));
    std::map<const vt::UiElement*, std::vector<const vt::UiElement*>> byHolder;
    for (const vt::UiElement& e : f.list) {
        if (!hasContent(e) || isScreen(e, f.full) || isLine(e)) continue;
        const vt::UiElement* h = holder(f, e);
        // Under the top screen only its own content counts: the rest is hidden behind it.
        if (top) {
            bool inTop = false;
            for (const vt::Object* p = e.object; p && !inTop; p = p->parent()) inTop = p == top->object;
            if (!inTop) continue;
        }
        if (h && isScreen(*h, f.full)) h = nullptr;
        byHolder[h].push_back(&e);
    }
    for (const auto& [h, group] : byHolder)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                if (overlap(inked(*group[i]), inked(*group[j])))
                    out.push_back(describe(*group[i]) + " and " + describe(*group[j]));
            }
    return out;
}

bool underScreen(const Frame& f, const vt::UiElement& e) {
    for (const vt::Object* p = e.object; p; p = p->parent()) {
        auto it = f.at.find(p);
        if (it != f.at.end() && isScreen(f.list[it->second], f.full)) return true;
    }
    return false;
}

// ---- contrast ----------------------------------------------------------------------------------

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float relativeLuminance(vt::Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
float contrast(vt::Color a, vt::Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
vt::Color over(vt::Color top, vt::Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
vt::Color times(vt::Color c, vt::Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// Plates only stand behind; a symbol (an arrow, a coin, a flame, a pedal) is itself read.
bool isSymbol(const vt::UiElement& e) {
    const std::string& s = e.image->sprite;
    return !s.empty() && s != "rounded rect" && s != "square" && s != "circle" && s.find("bar") == std::string::npos;
}
// A pedal is read as a shape against the world and is itself the plate of its caption.
bool backs(const vt::UiElement& e) { return !isSymbol(e) || e.image->sprite == "pedal"; }

// The world behind the HUD on the brightest levels: snow, sand and sunlit grass.
const vt::Color kBright[] = {{1, 1, 1, 1}, {0.93f, 0.86f, 0.66f, 1}, {0.55f, 0.80f, 0.33f, 1}};

bool inside(const vt::UiElement& e, const vt::Object* root) {
    for (const vt::Object* p = e.object; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// Every text and symbol whose contrast with what is drawn behind its centre (the world, then
// each plate and panel drawn before it there) falls below 4.5:1: those of the driving screen,
// or with `screen` those of that panel over the whole screen.
std::vector<std::string> lowContrast(const Frame& f, const vt::Object* screen = nullptr) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.list.size(); ++i) {
        const vt::UiElement& e = f.list[i];
        if (screen ? !inside(e, screen) : underScreen(f, e)) continue;
        const bool text = drawsText(e);
        if (!text && !(drawsImage(e) && isSymbol(e))) continue;
        const vt::Rect& r = e.canvasRect;
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        for (vt::Color world : kBright) {
            vt::Color behind = world;
            // A text on its own image (a caption on a pedal) has that image behind it.
            for (std::size_t j = 0; j <= i; ++j) {
                const vt::UiElement& b = f.list[j];
                if (!drawsImage(b) || (j == i && !text)) continue;
                const vt::Rect& q = b.canvasRect;
                if (cx < q.x || cx > q.x + q.width || cy < q.y || cy > q.y + q.height) continue;
                if (!backs(b) && j != i) continue;  // a symbol is too thin to back anything
                behind = over(times(b.image->color, b.tint), behind);
            }
            const vt::Color fg = over(text ? times(e.text->color, e.tint) : times(e.image->color, e.tint), behind);
            const float ratio = contrast(fg, behind);
            if (ratio < 4.5f) {
                out.push_back(describe(e) + " at " + std::to_string(ratio).substr(0, 4) + ":1");
                break;
            }
        }
    }
    return out;
}

struct Seen {
    std::set<std::string> problems;
    int frames = 0;
};

// Drives the level with the bot, looking at every half second of frames and at its end panel.
Seen look(int level, bool contrastToo) {
    Seen seen;
    const BotRun run = drive(level, 0, false, [&](vt::World& world, int frame) {
        if (frame % 30 != 0) return;
        ++seen.frames;
        const Frame f = frameOf(world);
        for (const std::string& p : overlaps(f)) seen.problems.insert("overlap: " + p);
        if (contrastToo)
            for (const std::string& p : lowContrast(f)) seen.problems.insert("contrast: " + p);
    });
    if (!run.complete) seen.problems.insert("the bot did not complete the level\n" + run.trace);
    return seen;
}

std::string joined(const std::set<std::string>& s) {
    std::string out;
    for (const std::string& p : s) out += "  " + p + "\n";
    return out;
}

class HudDrive : public ::testing::TestWithParam<int> {};

TEST_P(HudDrive, noTwoTextsOrPlatesOverlapOnAnySampledFrame) {
    const int level = GetParam();
    // Snow, sand and the farm's grass are where white and pale things vanish.
    const bool bright = level == 12 || level == 14 || level == 16 || level == 0;
    const Seen seen = look(level, bright);
    EXPECT_GT(seen.frames, 20);
    EXPECT_TRUE(seen.problems.empty()) << "level " << level << ":\n" << joined(seen.problems);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HudDrive, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });

// The sampler finds what it is meant to find: a plate over another, two screens up at once, and
// a white text straight on the world.
TEST(HudDriveChecks, catchAnOverlapAStackedScreenAndAPaleText) {
    LevelScene scene(0, 0);
    ASSERT_TRUE(scene.loaded);
    runSeconds(scene.world, 11);
    vt::Object* clock = scene.world.findPath("/Canvas/HUD/Clock");
    vt::Object* coins = scene.world.findPath("/Canvas/HUD/Coins");
    ASSERT_TRUE(clock && coins);
    const std::vector<std::string> before = overlaps(frameOf(scene.world));
    EXPECT_TRUE(before.empty()) << joined({before.begin(), before.end()});
    auto* rt = coins->getComponent<vt::RectTransform>();
    const auto* clockRt = clock->getComponent<vt::RectTransform>();
    rt->anchorMin = clockRt->anchorMin;
    rt->anchorMax = clockRt->anchorMax;
    rt->anchoredPosition = clockRt->anchoredPosition;
    EXPECT_FALSE(overlaps(frameOf(scene.world)).empty()) << "the coin plate moved onto the clock";

    clock->getComponent<vt::Image>()->color.a = 0;  // the clock's plate gone: white on snow
    const std::vector<std::string> pale = lowContrast(frameOf(scene.world));
    EXPECT_TRUE(std::any_of(pale.begin(), pale.end(),
                            [](const std::string& s) { return s.find("/Canvas/HUD/Clock/Value") != std::string::npos; }));

    scene.world.findPath("/Canvas/FailPanel")->setActive(true);
    scene.world.findPath("/Canvas/PausePanel")->setActive(true);
    const std::vector<std::string> stacked = overlaps(frameOf(scene.world));
    EXPECT_TRUE(std::any_of(stacked.begin(), stacked.end(),
                            [](const std::string& s) { return s.find(" is up under ") != std::string::npos; }));
}

// The end panels' buttons read on their own colour: a window's dark backdrop is behind the
// button, but the caption stands on the button.
TEST(HudDriveChecks, everyEndPanelTextReadsOnItsButton) {
    for (const char* scene : {"GamePlayVortrel", "TenLevelVortrel"}) {
        for (const char* panel : {"CompletePanel", "FailPanel"}) {
            SCOPED_TRACE(std::string(scene) + " " + panel);
            auto session = makeSession();
            vt::World& world = session->world();
            ASSERT_TRUE(loadScene(world, scene));
            runSeconds(world, 0.5);
            vt::Object* screen = world.findPath(std::string("/Canvas/") + panel);
            ASSERT_TRUE(screen);
            screen->setActive(true);
            world.step(kFrame);  // the main button takes the focus and its tint
            const Frame f = frameOf(world);
            std::size_t texts = 0;
            for (const vt::UiElement& e : f.list) texts += drawsText(e) && inside(e, screen);
            EXPECT_GE(texts, 3u) << "the panel drew its title and buttons";
            const std::vector<std::string> pale = lowContrast(f, screen);
            EXPECT_TRUE(pale.empty()) << joined({pale.begin(), pale.end()});
        }
    }
}

}  // namespace
}  // namespace content::test
