/*
 * Films the scene from the main camera's pose flipped across a plane. start makes a second,
 * disabled camera; after a render, RenderReflaction copies the main camera into it, gives it the
 * pose from mirrored, and draws it if quality allows. Until start has run, the handle check
 * returns early.
 */
#include "game/weather/PlanerReflactionManager.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderService.hpp"

namespace game {

void PlanerReflactionManager::declare(vt::TypeDecl<PlanerReflactionManager>& d) {
    VT_FIELD(d, m_ReflactionCamera);
    VT_FIELD(d, m_MainCamera, true);
    VT_FIELD(d, m_reflactionPlane, true);
}
VT_DEFINE_TYPE(PlanerReflactionManager)

void PlanerReflactionManager::start() {
    vt::Object& o = world().createObject("ReflactionCamera", transform().parent());
    auto& camera = o.addComponent<vt::Camera>();
    camera.setEnabled(false);  // never on the screen by itself
    m_ReflactionCamera = &camera;
}

void PlanerReflactionManager::onAfterRender() { RenderReflaction(); }

PlanerReflactionManager::Pose PlanerReflactionManager::mirrored(const vt::Transform& plane, const Pose& eye) {
    // The flip happens in the plane's own space, where the surface is y = 0, so tilted planes work
    // too. With an unrotated, unscaled plane at height 2, an eye at height 5 has local y 3,
    // flipped to -3, which is world height -1.
    auto flip = [](vt::Vec3 v) { return vt::Vec3{v.x, -v.y, v.z}; };
    return {plane.transformPoint(flip(plane.inverseTransformPoint(eye.position))),
            plane.transformDirection(flip(plane.inverseTransformDirection(eye.forward))),
            plane.transformDirection(flip(plane.inverseTransformDirection(eye.up)))};
}

void PlanerReflactionManager::RenderReflaction() {
    // The plane may belong to a level that was not chosen and is gone: nothing to mirror then.
    if (!m_ReflactionCamera || !m_MainCamera || !m_reflactionPlane) return;
    vt::Camera& mirror = *m_ReflactionCamera;
    const vt::Transform& main = m_MainCamera->transform();
    // Copy first: the pose, target and clip plane set below must have the last word.
    mirror.copyFrom(*m_MainCamera);
    const Pose m = mirrored(m_reflactionPlane->transform(), {main.position(), main.forward(), main.up()});
    mirror.transform().setPosition(m.position);
    mirror.transform().lookAt(m.position + m.forward, m.up);

    // Copying takes the main camera's (empty) target too; the mirror always films into its own.
    mirror.targetTexture = kTexture;
    const vt::Transform& plane = m_reflactionPlane->transform();
    const vt::Vec3 normal = plane.up();
    // The offset makes dot(normal, p) + d zero on the plane: an upward normal at height 2 gives d
    // = -2.
    mirror.clipPlane = {true, normal, -vt::dot(normal, plane.position())};
    if (world().service<vt::QualitySettings>().reflections()) world().service<vt::RenderService>().renderToTexture(mirror);
}

}  // namespace game
