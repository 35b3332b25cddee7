#pragma once
// The house ads, drawn over the game's UI from the ads service's state: banners at their
// position codes, and the interstitial over the whole screen with a close button (Escape
// closes it too). While the interstitial is up no press reaches the game.
#include "platform/core/Math.hpp"
#include "platform/services/AdsBackend.hpp"
#include "platform/ui/Rect.hpp"

namespace vt {
class World;
class HouseAds;
}  // namespace vt

namespace frontend {

class UiRenderer;

class AdsOverlay {
public:
    // The house ads when they are the back-end in use, else nullptr.
    static vt::HouseAds* houseAds(vt::World& world);
    static bool covering(vt::World& world);

    // Screen pixels, origin bottom left, on a screen of w x h.
    static vt::Rect bannerRect(vt::AdPosition position, float width, float height, int w, int h);
    static vt::Rect closeButton(int w, int h);

    // A press at a pixel: true when it closed the interstitial.
    static bool press(vt::World& world, vt::Vec2 pixel, int w, int h);
    static void draw(vt::World& world, UiRenderer& ui, int w, int h);
};

}  // namespace frontend
