#pragma once
// Where each service runs in the frame. At every one of the frame's service calls (begin, before
// and after each fixed step, render, end) the world walks the services in this order, so who goes
// first is written here once instead of left to which service happened to be made first.
#include <array>
#include <cstddef>
#include <string_view>

namespace vt {

enum class FrameSlot : unsigned char {
    input,           // latched before anything reads it
    ui,              // pointer and keys reach the UI before the game's updates
    idle,            // holds state and runs nothing each frame; any number of services share it
    links,           // the system link opener's answers
    ads,             // the ads back-end's clock
    picking,         // presses on colliders, after the UI has taken its own
    physics,         // the fixed steps, and the poses the renderer draws
    vehicles,        // the vehicles' part of each step, after the physics' own
    scenes,          // a requested load replaces the scene
    settings,        // stored settings flushed after the load has written its own
    render,          // draws what the frame left, after the physics' poses
    analytics,       // after the settings save, so the events of a saved frame go out with it
    audio,           // last: mixes what the frame left playing
};

struct NamedFrameSlot {
    FrameSlot slot;
    std::string_view name;
};

inline constexpr std::array frameSlots{
    NamedFrameSlot{FrameSlot::input, "input"},
    NamedFrameSlot{FrameSlot::ui, "ui"},
    NamedFrameSlot{FrameSlot::idle, "idle"},
    NamedFrameSlot{FrameSlot::links, "links"},
    NamedFrameSlot{FrameSlot::ads, "ads"},
    NamedFrameSlot{FrameSlot::picking, "picking"},
    NamedFrameSlot{FrameSlot::physics, "physics"},
    NamedFrameSlot{FrameSlot::vehicles, "vehicles"},
    NamedFrameSlot{FrameSlot::scenes, "scenes"},
    NamedFrameSlot{FrameSlot::settings, "settings"},
    NamedFrameSlot{FrameSlot::render, "render"},
    NamedFrameSlot{FrameSlot::analytics, "analytics"},
    NamedFrameSlot{FrameSlot::audio, "audio"},
};

namespace detail {
constexpr bool frameSlotsListedOnceInOrder() {
    for (std::size_t i = 0; i < frameSlots.size(); ++i)
        if (static_cast<std::size_t>(frameSlots[i].slot) != i) return false;
    return static_cast<std::size_t>(FrameSlot::audio) + 1 == frameSlots.size();
}
}  // namespace detail
static_assert(detail::frameSlotsListedOnceInOrder(), "frameSlots lists every FrameSlot once, in order");

constexpr std::string_view frameSlotName(FrameSlot s) { return frameSlots[static_cast<std::size_t>(s)].name; }

}  // namespace vt
