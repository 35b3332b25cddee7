#include "game/face/Ghosts.hpp"

#include <functional>

#include "game/menus/GhostSetting.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

namespace {
constexpr const char* kGameplayScene = "GamePlayVortrel";
constexpr vt::Color kGhostTint{0.62f, 0.84f, 1.0f, 1};
}

TruckGamePlay* RunWatch::controller() {
    // The menus have no controller: a search there would walk their whole scene every frame.
    const auto* scenes = world_.findService<vt::SceneManager>();
    if (!scenes || scenes->activeSceneName() != kGameplayScene) {
        cached_ = {};
        return nullptr;
    }
    if (!cached_) cached_ = world_.findFirst<TruckGamePlay>();
    return cached_.get();
}

std::optional<DrivenRun> RunWatch::read() {
    TruckGamePlay* gp = controller();
    if (!gp) return std::nullopt;
    DrivenRun run;
    run.fresh = !(cached_.id() == last_);
    last_ = cached_.id();
    // The controller's awake has clamped the stored choice; its start reads the level from it.
    run.level = world_.service<vt::Settings>().get(keys::SelectedTask);
    run.chosen = bool(gp->SelectedRickShaw);
    if (!run.chosen) return run;
    run.vehicle = gp->CarNo;
    run.over = gp->levelOver();
    run.clockRunning = gp->gameStart && !run.over;
    run.complete = run.over && gp->GameCompleteController && gp->GameCompleteController->activeSelf();
    const vt::Transform& t = gp->SelectedRickShaw->transform();
    run.position = t.position();
    run.rotation = t.rotation();
    return run;
}

std::vector<vt::LooseMesh> RunWatch::ghostLook(int index, float opacity) {
    std::vector<vt::LooseMesh> parts;
    TruckGamePlay* gp = controller();
    if (!gp || index < 0 || index >= int(gp->RickShaws.size()) || !gp->RickShaws[std::size_t(index)]) return parts;
    const vt::Object& root = *gp->RickShaws[std::size_t(index)];
    // The vehicles not driven are switched off as a whole: their own parts' flags still say what
    // shows when one is driven.
    const vt::Vec3 origin = root.transform().position();
    const vt::Quat toLocal = root.transform().rotation().inverse();
    std::function<void(const vt::Object&)> visit = [&](const vt::Object& o) {
        for (const vt::MeshRenderer* r : o.getComponents<vt::MeshRenderer>()) {
            if (!r->enabled()) continue;
            vt::LooseMesh part;
            part.mesh = r->mesh;
            part.material = r->drawMaterial();
            // Paled towards a cold blue and lit a little from within: it reads as a ghost, not
            // as another car on the road, in the sun and in the shade alike.
            vt::Color& c = part.material.color;
            c.a = part.material.alpha() * opacity;
            c.r += (kGhostTint.r - c.r) * 0.5f;
            c.g += (kGhostTint.g - c.g) * 0.5f;
            c.b += (kGhostTint.b - c.b) * 0.5f;
            part.material.emission = {0.10f, 0.16f, 0.24f, 1};
            part.material.transparent = true;
            part.material.reflection.clear();
            const vt::Transform& t = o.transform();
            part.position = toLocal * (t.position() - origin);
            part.rotation = toLocal * t.rotation();
            part.scale = t.lossyScale();
            part.layer = o.layer();
            parts.push_back(std::move(part));
        }
        for (const vt::Object* c : o.children())
            if (c->activeSelf()) visit(*c);
    };
    visit(root);
    return parts;
}

bool ghostShown(const vt::World& world) { return GhostSetting::shown(world); }

}  // namespace game
