#pragma once
// Sound made visible: a police car (its siren) or the criminal (his engine) that the camera does
// not see shows as a marker at the screen's edge in its direction, its arrow pointing at it, and
// goes when it comes into view. The game plays no siren: the marker stands for the car's
// presence either way. With the preset off the markers stay hidden.
#include <vector>

#include "platform/ui/Rect.hpp"

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Camera;
class Image;
}  // namespace vt

namespace game {

enum class ScreenEdge { Left, Right, Top, Bottom };

struct EdgeSpot {
    bool shown = false;  // out of the camera's view: the marker shows
    vt::Vec2 at;         // the marker's centre, fractions of the screen, origin bottom left
    ScreenEdge edge = ScreenEdge::Bottom;
};

// Where the marker of something at `target` goes. `inset` is how far (fractions of the screen,
// across and up) the marker's centre stays inside the edge. Something behind the camera is
// marked on the side it lies to, straight behind at the bottom.
EdgeSpot edgeSpot(const vt::Camera& camera, vt::Vec3 target, int screenW, int screenH, vt::Vec2 inset);

// The centre nearest `centre` along its edge (between `inset` from either end of `area`) at
// which a marker of `size` overlaps none of `keepOut`; `centre` itself when none is clear.
// Canvas units.
vt::Vec2 clearSpot(vt::Vec2 centre, vt::Vec2 size, ScreenEdge edge, const vt::Rect& area, vt::Vec2 inset,
                   const std::vector<vt::Rect>& keepOut);
// The same, and where its edge has no clear place, along a row further in (up to two).
vt::Vec2 clearSpotNear(vt::Vec2 centre, vt::Vec2 size, ScreenEdge edge, const vt::Rect& area, vt::Vec2 inset,
                       const std::vector<vt::Rect>& keepOut);

class EdgeMarker : public vt::Behaviour {
    VT_TYPE(EdgeMarker)
public:
    std::vector<vt::Handle<vt::Object>> targets;
    std::vector<vt::Handle<vt::Object>> markers;  // one per target, anchored where it shows
    std::vector<vt::Handle<vt::Image>> arrows;    // the arrow on each marker, turned to its edge
    vt::Vec2 inset{90, 48};                       // canvas units from the edge to a marker's centre
    // The HUD's plates and controls: a marker slides along its edge to keep clear of them (and
    // of the markers placed before it).
    std::vector<vt::Handle<vt::Object>> clearOf;

    void start() override;
    // After the cameras have moved.
    void lateUpdate() override;

private:
    bool on_ = false;
};

}  // namespace game
