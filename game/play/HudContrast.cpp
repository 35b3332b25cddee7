#include "game/play/HudContrast.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace game {

namespace {

constexpr const char* kOutlineName = "ContrastOutline";
constexpr const char* kSymbolName = "ContrastSymbol";

bool isPlateSprite(const std::string& s) {
    return s.empty() || s == "square" || s == "rounded rect" || s == "circle" || s == "bar";
}
bool isGauge(const std::string& s) { return s.find("gauge") != std::string::npos; }

// Across the whole width or height of the canvas: an effect over the screen or a backdrop.
// (Stretched over its plate, a picture is a symbol: a pedal.)
bool overTheScreen(const vt::Object& o) {
    const auto* rt = o.getComponent<vt::RectTransform>();
    if (!rt || !o.parent() || !o.parent()->getComponent<vt::Canvas>()) return false;
    return (rt->anchorMin.x <= 0 && rt->anchorMax.x >= 1) || (rt->anchorMin.y <= 0 && rt->anchorMax.y >= 1);
}

bool hasDrawnChild(const vt::Object& o) {
    for (const vt::Object* k : o.children())
        if (k->name() != kOutlineName && (k->getComponent<vt::Text>() || k->getComponent<vt::Image>())) return true;
    return false;
}

}  // namespace

void HudContrast::declare(vt::TypeDecl<HudContrast>& d) {
    VT_FIELD(d, leave);
    VT_FIELD(d, effects);
    VT_FIELD(d, underneath);
    VT_FIELD(d, outlineWidth);
}
VT_DEFINE_TYPE(HudContrast)

void HudContrast::start() {
    if (accessibility::isOn(world(), accessibility::HighContrast)) apply();
}

vt::Color HudContrast::readable(vt::Color was) {
    const float hi = std::max({was.r, was.g, was.b}), lo = std::min({was.r, was.g, was.b});
    vt::Color c = hi - lo > 0.2f ? kYellow : kWhite;
    c.a = was.a > 0.05f ? 1.0f : 0.0f;
    return c;
}

int HudContrast::apply() {
    if (!(outlineWidth > 0 && outlineWidth <= 20)) {
        vt::Log::warning("HudContrast on " + object().path() + ": outline width " + std::to_string(outlineWidth) +
                         " is outside 0..20; 4 used");
        outlineWidth = 4;
    }
    if (vt::Object* back = underneath.get()) {
        int at = 0;
        for (const auto& h : effects)
            if (vt::Object* e = h.get(); e && e != back) {
                e->transform().setParent(back, false);
                e->transform().setSiblingIndex(at++);
            }
    } else if (!effects.empty()) {
        vt::Log::warning("HudContrast on " + object().path() + ": " + std::to_string(effects.size()) +
                         " effects and no canvas to put them under; they stay where they are");
    }
    int changed = 0;
    // Canvases first, then what is in them: a scene's other objects hold no UI.
    std::vector<vt::Object*> stack(world().roots().rbegin(), world().roots().rend());
    while (!stack.empty()) {
        vt::Object* o = stack.back();
        stack.pop_back();
        if (o->isDestroying()) continue;
        if (o->getComponent<vt::Canvas>()) {
            changed += redraw(*o);
            continue;
        }
        const auto& kids = o->children();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return changed;
}

int HudContrast::redraw(vt::Object& o) {
    for (const auto& h : leave)
        if (h.get() == &o) return 0;
    if (o.name() == kOutlineName) return 0;
    int changed = 0;
    vt::Text* text = o.getComponent<vt::Text>();
    if (text) {
        text->color = readable(text->color);
        ++changed;
    }
    const std::vector<vt::Image*> images = o.getComponents<vt::Image>();
    const bool effect = !text && overTheScreen(o);
    auto* control = o.getComponent<vt::Selectable>();
    bool plated = false, round = false;
    for (vt::Image* image : images) {
        // An invisible hit area stays invisible.
        if (effect || isGauge(image->sprite) || image->color.a <= 0.05f) continue;
        if (isPlateSprite(image->sprite)) {
            if (!(control || text || hasDrawnChild(o))) continue;  // a plain shape: a line, a flag
            plated = true;
            round = image->sprite == "circle";
            // Square corners meet the outline's straight sides.
            if (control && image->sprite == "rounded rect") image->sprite = "square";
            image->color = kPlate;
        } else {
            image->color = readable(image->color);  // a symbol: an arrow, a coin, a pedal
        }
        ++changed;
    }
    if (control && !plated && !effect) plated = platedSymbol(o, round);
    if (control && plated && !effect) {
        // A disabled control stays readable: grey, not faded into its plate.
        control->disabledColor = {0.784f, 0.784f, 0.784f, 1};
        outline(o, round);
    }
    // A copy of the children: an outline added below is not itself redrawn.
    const std::vector<vt::Object*> kids = o.children();
    for (vt::Object* k : kids) changed += redraw(*k);
    return changed;
}

bool HudContrast::platedSymbol(vt::Object& control, bool& round) {
    vt::Image* image = nullptr;
    for (vt::Image* i : control.getComponents<vt::Image>())
        if (!isPlateSprite(i->sprite) && !isGauge(i->sprite) && i->color.a > 0.05f) image = i;
    if (!image) return false;
    // A control drawn as a bare symbol (the steering wheel) stands on the world: it becomes a
    // plate, and its symbol moves onto it.
    const auto* rt = control.getComponent<vt::RectTransform>();
    const vt::Vec2 size = rt ? rt->size() : vt::Vec2{1, 1};
    vt::Object& symbol = world().createObject(kSymbolName, &control);
    symbol.transform().setSiblingIndex(0);
    // Inside the ring the outline draws round the plate.
    const float in = 0.18f * std::min(size.x, size.y);
    symbol.addComponent<vt::RectTransform>().setStretched(in, in, in, in);
    auto& drawn = symbol.addComponent<vt::Image>();
    drawn.sprite = image->sprite;
    drawn.color = image->color;  // made readable as the children are redrawn
    drawn.raycastTarget = false;
    round = std::fabs(size.x - size.y) <= 0.1f * std::max(size.x, size.y);
    image->sprite = round ? "circle" : "square";
    image->color = kPlate;
    return true;
}

void HudContrast::outline(vt::Object& control, bool round) {
    for (const vt::Object* k : control.children())
        if (k->name() == kOutlineName) return;
    vt::Object& frame = world().createObject(kOutlineName, &control);
    // Drawn first of what is on the control: its captions and symbols stay on top of it.
    frame.transform().setSiblingIndex(0);
    frame.addComponent<vt::RectTransform>().setStretched(0, 0, 0, 0);
    auto line = [&](vt::Object& at, const char* sprite) {
        auto& image = at.addComponent<vt::Image>();
        image.color = kYellow;
        image.sprite = sprite;
        image.raycastTarget = false;
    };
    if (round) {
        line(frame, "ring");
        return;
    }
    const float w = outlineWidth;
    auto side = [&](const char* name, vt::Vec2 aMin, vt::Vec2 aMax, vt::Vec2 size, vt::Vec2 pivot) {
        vt::Object& bar = world().createObject(name, &frame);
        auto& rt = bar.addComponent<vt::RectTransform>();
        rt.anchorMin = aMin;
        rt.anchorMax = aMax;
        rt.pivot = pivot;
        rt.anchoredPosition = {0, 0};
        rt.sizeDelta = size;
        line(bar, "square");
    };
    side("Top", {0, 1}, {1, 1}, {0, w}, {0.5f, 1});
    side("Bottom", {0, 0}, {1, 0}, {0, w}, {0.5f, 0});
    side("Left", {0, 0}, {0, 1}, {w, 0}, {0, 0.5f});
    side("Right", {1, 0}, {1, 1}, {w, 0}, {1, 0.5f});
}

}  // namespace game
