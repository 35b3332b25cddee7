/*
 * Lays out and draws the house ads and closes the interstitial on a press. Nothing is stored here:
 * each call looks the ads up in the world again and reads their current state, so drawing and hit
 * testing follow the same flags. Sizes come from one scale factor, and press() and draw() share
 * closeButton(), which keeps the visible button and its hit area the same.
 */
#include "frontend/gl/AdsOverlay.hpp"

#include <algorithm>
#include <string>

#include "frontend/gl/UiRenderer.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"

namespace frontend {

namespace {
// Ads are laid out on the UI's reference size, like the canvases.
float unit(int w, int h) { return std::min(float(w) / 1280.0f, float(h) / 720.0f); }
}  // namespace

// Null both when the world has no ads service and when the service has no house ads, so callers
// need a single test.
vt::HouseAds* AdsOverlay::houseAds(vt::World& world) {
    auto* ads = world.findService<vt::AdsMediation>();
    return ads ? ads->houseAds() : nullptr;
}

bool AdsOverlay::covering(vt::World& world) {
    const vt::HouseAds* h = houseAds(world);
    return h && h->state().interstitial;
}

// bw and bh are in reference units and are scaled here, while the result is in pixels. With y up,
// the top row is h - bh and the bottom row is 0.
vt::Rect AdsOverlay::bannerRect(vt::AdPosition p, float bw, float bh, int w, int h) {
    const float s = unit(w, h);
    bw *= s;
    bh *= s;
    const float left = 0, right = float(w) - bw, centreX = (float(w) - bw) * 0.5f;
    const float bottom = 0, top = float(h) - bh, centreY = (float(h) - bh) * 0.5f;
    switch (p) {
        case vt::AdPosition::Top: return {centreX, top, bw, bh};
        case vt::AdPosition::Bottom: return {centreX, bottom, bw, bh};
        case vt::AdPosition::TopLeft: return {left, top, bw, bh};
        case vt::AdPosition::TopRight: return {right, top, bw, bh};
        case vt::AdPosition::BottomLeft: return {left, bottom, bw, bh};
        case vt::AdPosition::BottomRight: return {right, bottom, bw, bh};
        case vt::AdPosition::Center: return {centreX, centreY, bw, bh};
    }
    // A value outside the enumerators lands at bottom centre.
    return {centreX, bottom, bw, bh};
}

// At 1920 x 1080 the scale is 1.5, so the button is 108 wide with a margin of 36, at x 1776 and y
// 936.
vt::Rect AdsOverlay::closeButton(int w, int h) {
    const float s = unit(w, h), size = 72 * s, margin = 24 * s;
    return {float(w) - size - margin, float(h) - size - margin, size, size};
}

// A press that misses the button returns false even while the interstitial is up, so a caller must
// use covering() to hold it back from the game.
bool AdsOverlay::press(vt::World& world, vt::Vec2 p, int w, int h) {
    vt::HouseAds* ads = houseAds(world);
    if (!ads || !ads->state().interstitial || !closeButton(w, h).contains(p)) return false;
    ads->dismissInterstitial();
    return true;
}

void AdsOverlay::draw(vt::World& world, UiRenderer& ui, int w, int h) {
    const vt::HouseAds* ads = houseAds(world);
    if (!ads) return;
    const vt::HouseAds::State& st = ads->state();
    const float s = unit(w, h);
    const std::string text(vt::HouseAds::kText);
    auto banner = [&](const vt::HouseAds::Banner& b, float bw, float bh, bool medium) {
        if (!b.visible) return;
        const vt::Rect r = bannerRect(b.position, bw, bh, w, h);
        ui.addImage(r, "rounded", {0.08f, 0.16f, 0.32f, 0.95f}, 10 * s);
        ui.addImage({r.x + 4 * s, r.y + r.height - 22 * s, 30 * s, 18 * s}, "rounded", {1, 0.8f, 0.1f, 1}, 4 * s);
        ui.addText("Ad", {r.x + 4 * s, r.y + r.height - 22 * s, 30 * s, 18 * s}, int(13 * s), true, {0, 0, 0, 1},
                   vt::Text::Alignment::MiddleCenter);
        // The text starts 36 units in, past the 4 unit gap and the 30 unit tag, and ends 4 units
        // before the right edge.
        const vt::Rect inner{r.x + 36 * s, r.y + 4 * s, r.width - 40 * s, r.height - 8 * s};
        ui.addText(text, inner, int((medium ? 26 : 15) * s), true, {1, 1, 1, 1}, vt::Text::Alignment::MiddleCenter);
    };
    banner(st.small, vt::HouseAds::kSmallBannerWidth, vt::HouseAds::kSmallBannerHeight, false);
    banner(st.medium, vt::HouseAds::kMediumBannerWidth, vt::HouseAds::kMediumBannerHeight, true);
    if (!st.interstitial) return;
    ui.addImage({0, 0, float(w), float(h)}, "", {0.03f, 0.06f, 0.12f, 0.94f}, 0);
    const vt::Rect card{float(w) * 0.2f, float(h) * 0.25f, float(w) * 0.6f, float(h) * 0.5f};
    ui.addImage(card, "rounded", {0.1f, 0.3f, 0.6f, 1}, 24 * s);
    // The title takes 55% to 95% of the card's height and the text below it 15% to 50%, so they do
    // not overlap.
    ui.addText("VORTREL", {card.x, card.y + card.height * 0.55f, card.width, card.height * 0.4f}, int(72 * s), true,
               {1, 1, 1, 1}, vt::Text::Alignment::MiddleCenter);
    ui.addText(text, {card.x + 20 * s, card.y + card.height * 0.15f, card.width - 40 * s, card.height * 0.35f},
               int(30 * s), false, {0.9f, 0.95f, 1, 1}, vt::Text::Alignment::MiddleCenter);
    const vt::Rect close = closeButton(w, h);
    ui.addImage(close, "circle", {1, 1, 1, 0.95f}, 0);
    // A quarter inset on each side leaves the cross half the button's width, centred.
    const float inset = close.width * 0.25f;
    ui.addImage({close.x + inset, close.y + inset, close.width - 2 * inset, close.height - 2 * inset}, "close",
                {0.1f, 0.1f, 0.1f, 1}, 0);
}

}  // namespace frontend
