#pragma once
// A behaviour whose handlers write each call into a journal, and a fixture that builds a canvas
// with controls in canvas units (origin bottom left).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiSystem.hpp"

namespace vt::test {

// A service that first comes to life inside a UI handler.
class LateService : public Service {
public:
    explicit LateService(World&) {}
    static constexpr FrameSlot frameSlot = FrameSlot::audio;  // any slot after the UI's
    void beginFrame() override { ++frames; }
    int frames = 0;
};

// Services that run after the UI in the frame.
template <int N>
class AfterUiService : public Service {
public:
    explicit AfterUiService(World&) {}
};

class UiProbe : public Behaviour {
    VT_TYPE(UiProbe)
public:
    std::vector<std::string> calls;
    void Clicked(std::string who) { calls.push_back("click " + who); }
    void Level(int n) { calls.push_back("level " + std::to_string(n)); }
    void Volume(float v) { calls.push_back("volume " + std::to_string(v)); }
    void Plain() { calls.push_back("plain"); }
    void MakeService() { world().service<LateService>(); }
};

// A second type with a handler of the same name, to choose between them by component.
class OtherProbe : public Behaviour {
    VT_TYPE(OtherProbe)
public:
    std::vector<std::string> calls;
    void Plain() { calls.push_back("other plain"); }
};

class UiFixture : public ::testing::Test {
protected:
    World world;
    Input& input = world.service<Input>();
    UiSystem& ui = world.service<UiSystem>();
    Object& handlers = world.createObject("Handlers");
    UiProbe& probe = handlers.addComponent<UiProbe>();

    Canvas& makeCanvas(const std::string& name, int sortOrder = 0) {
        Object& o = world.createObject(name);
        auto& c = o.addComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // A bottom-left anchored element at x, y with size w, h inside `parent`.
    Object& element(Object& parent, const std::string& name, Rect r) {
        Object& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        o.addComponent<Image>();
        return o;
    }
    // A button whose press reports "click <name>".
    Button& button(Object& parent, const std::string& name, Rect r) {
        auto& b = element(parent, name, r).addComponent<Button>();
        b.onClick.push_back(Binding::to(handlers, "Clicked", name));
        return b;
    }
    void frame() { world.step(1.0 / 60.0); }
    void pointer(Vec2 p, bool down) {
        input.setPointer(p, down);
        frame();
    }
};

}  // namespace vt::test
