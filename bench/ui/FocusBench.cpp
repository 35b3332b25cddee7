// The keyboard focus is re-seated at the start and the end of every frame: its cost on a busy
// screen (a grid of buttons over a few hundred plain elements), alone and with a move a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

// Builds a canvas of 300 plain images with a square grid of labelled buttons added after them,
// then times either refreshFocus alone or a whole world step with one navigation press. The
// buttons' clicks are bound by name to a single Sink on a separate object. The benchmark argument
// is the side of the grid, so 4 and 8 mean 16 and 64 buttons.
class Sink : public vt::Behaviour {
    VT_TYPE(Sink)
public:
    int presses = 0;
    void Pressed() { ++presses; }
};
void Sink::declare(vt::TypeDecl<Sink>& d) { VT_METHOD(d, Pressed); }
VT_DEFINE_TYPE(Sink)

vt::Object& element(vt::World& w, vt::Object& parent, const std::string& name, vt::Rect r) {
    vt::Object& o = w.createObject(name, &parent);
    auto& rt = o.addComponent<vt::RectTransform>();
    // With both anchors and the pivot at the same corner, r can be passed on as a plain offset and
    // size.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    o.addComponent<vt::Image>().raycastTarget = false;
    return o;
}

// `side` x `side` buttons over `plain` decorations, on one canvas.
void build(vt::World& w, int side, int plain) {
    w.service<vt::Input>();
    w.service<vt::UiSystem>();
    vt::Object& handlers = w.createObject("Handlers");
    handlers.addComponent<Sink>();
    vt::Object& canvas = w.createObject("Canvas");
    canvas.addComponent<vt::Canvas>();
    for (int i = 0; i < plain; ++i)
        element(w, canvas, "Deco" + std::to_string(i), {float(i % 40) * 30, float(i / 40) * 30, 24, 24});
    // A side of 4 gives a step of 170: buttons of 170 x 136, 306 apart across and 170 down, so
    // neighbours do not overlap. A side of 8 halves all of these.
    const float step = 680.0f / float(side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            vt::Object& o = element(w, canvas, "B", {20 + float(c) * step * 1.8f, 20 + float(r) * step, step, step * 0.8f});
            auto& b = o.addComponent<vt::Button>();
            // The string must match the method name that Sink::declare registers.
            b.onClick.push_back(vt::Binding::to(handlers, "Pressed"));
            // The label is a child of its button, so a side of 8 makes 300 + 64 + 64 = 428
            // elements.
            element(w, o, "Label", {0, 0, step, step * 0.8f});
        }
}

void BM_RefreshFocus(benchmark::State& state) {
    vt::World w;
    build(w, int(state.range(0)), 300);
    auto& ui = w.service<vt::UiSystem>();
    for (auto _ : state) {
        ui.refreshFocus();
        benchmark::DoNotOptimize(ui.focused());
    }
}
BENCHMARK(BM_RefreshFocus)->Arg(4)->Arg(8);

void BM_FrameWithAFocusMove(benchmark::State& state) {
    vt::World w;
    build(w, int(state.range(0)), 300);
    auto& input = w.service<vt::Input>();
    int i = 0;
    for (auto _ : state) {
        // Presses Right for i = 0 to 5, Left for 6 to 11, and so on, so the focus is sent back and
        // forth instead of being pushed one way for the whole run.
        input.pressNavigation((i++ / 6) % 2 ? vt::NavPress::Left : vt::NavPress::Right);
        w.step(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithAFocusMove)->Arg(4)->Arg(8);

}  // namespace
