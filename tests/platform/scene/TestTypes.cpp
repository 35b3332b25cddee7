#include "TestTypes.hpp"

#include "core/TypeDecl.hpp"
#include "scene/ContentFiles.hpp"
#include "scene/SceneManager.hpp"

namespace vt::test {

std::vector<std::string>& sceneJournal() {
    static std::vector<std::string> j;
    return j;
}

void Marker::declare(TypeDecl<Marker>& d) { d.field("note", &Marker::note); }
VT_DEFINE_TYPE(Marker)

void Probe::update() {
    note("update");
    if (!loadOnUpdate.empty()) {
        world().service<SceneManager>().loadScene(loadOnUpdate);
        loadOnUpdate.clear();
    }
}

void Probe::declare(TypeDecl<Probe>& d) {
    d.field("label", &Probe::label);
    d.field("count", &Probe::count);
    d.field("speed", &Probe::speed);
    d.field("title", &Probe::title);
    d.field("offset", &Probe::offset);
    d.field("tint", &Probe::tint);
    d.field("turn", &Probe::turn);
    d.field("target", &Probe::target);
    d.field("other", &Probe::other);
    d.field("targets", &Probe::targets);
    d.field("marker", &Probe::marker);
    d.field("peer", &Probe::peer);
    d.field("loadOnUpdate", &Probe::loadOnUpdate);
}
VT_DEFINE_TYPE(Probe)

void NeedsTarget::declare(TypeDecl<NeedsTarget>& d) {
    d.field("target", &NeedsTarget::target, /*required=*/true);
}
VT_DEFINE_TYPE(NeedsTarget)

void NeedsTargets::declare(TypeDecl<NeedsTargets>& d) {
    d.field("targets", &NeedsTargets::targets, /*required=*/true);
}
VT_DEFINE_TYPE(NeedsTargets)

void SceneTest::SetUp() {
    (void)Marker::staticType();
    (void)Probe::staticType();
    (void)NeedsTarget::staticType();
    (void)NeedsTargets::staticType();
    ContentFiles::setRoot(SCENE_TEST_DATA);
    sceneJournal().clear();
}

void SceneTest::TearDown() { ContentFiles::resetRoot(); }

Object& SceneTest::path(std::string_view p) const {
    Object* o = world.findPath(p);
    if (!o) throw std::runtime_error("no object at " + std::string(p));
    return *o;
}

}  // namespace vt::test
