/*
 * Each update reads the shared input service and, on a press, logs two info lines: the coordinates
 * first, their label after.
 */
#include "game/cameras/myscriptForCam.hpp"

#include <cstdio>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace game {

void myscriptForCam::declare(vt::TypeDecl<myscriptForCam>&) {}
VT_DEFINE_TYPE(myscriptForCam)

void myscriptForCam::start() { vt::Log::info("in start"); }

void myscriptForCam::update() {
    vt::Log::debug("in update");  // every frame: only under --log-level debug
    const vt::Input& in = world().service<vt::Input>();
    if (!in.pointerPressed()) return;
    const vt::Vec2 p = in.pointerPosition();
    char line[64];
    // The size bound cuts an overlong line instead of overrunning the buffer; 12.34 and 5 give
    // "(12.3, 5.0, 0.0)".
    std::snprintf(line, sizeof line, "(%.1f, %.1f, 0.0)", double(p.x), double(p.y));
    vt::Log::info(line);
    vt::Log::info("mouse position");
}

}  // namespace game
