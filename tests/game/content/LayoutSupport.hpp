#pragma once
// Screen-layout checks shared by the menu and gameplay layout tests: rectangles in canvas pixels,
// the panel a control belongs to, and buttons of one panel that cover each other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace content::test {

// A shared edge is not an overlap: a press on it goes to the topmost of the two.
inline bool overlap(const vt::Rect& a, const vt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline std::string describe(const vt::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height)) + ")";
}

// A panel is a canvas's top-level child; a control placed straight on a canvas, or on no canvas
// at all, is a panel of its own.
inline const vt::Object* panelOf(const vt::Object& o) {
    const vt::Object* p = &o;
    while (p->parent() && !p->parent()->getComponent<vt::Canvas>()) p = p->parent();
    return p->parent() ? p : &o;
}

using ButtonsByPanel = std::map<const vt::Object*, std::vector<const vt::Button*>>;

// Whether `o` lies somewhere under `above`.
inline bool within(const vt::Object& o, const vt::Object& above) {
    for (const vt::Object* p = o.parent(); p; p = p->parent())
        if (p == &above) return true;
    return false;
}

inline void expectNoButtonsCoverEachOther(const ButtonsByPanel& byPanel) {
    for (const auto& [panel, buttons] : byPanel)
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                // A control laid on the one it belongs to (a sold item's lock, its buy button) is
                // part of it, not a neighbour.
                if (within(buttons[i]->object(), buttons[j]->object()) ||
                    within(buttons[j]->object(), buttons[i]->object()))
                    continue;
                const vt::Rect a = buttons[i]->object().getComponent<vt::RectTransform>()->canvasRect();
                const vt::Rect b = buttons[j]->object().getComponent<vt::RectTransform>()->canvasRect();
                EXPECT_FALSE(overlap(a, b)) << panel->path() << ": " << buttons[i]->object().path() << " "
                                            << describe(a) << " covers " << buttons[j]->object().path() << " "
                                            << describe(b);
            }
}

}  // namespace content::test
