/*
 * Gives the test components their declared fields and runs the fixture that scene tests share.
 * Each Probe hook appends to one journal that outlives a test, so SetUp empties it after touching
 * the types and pointing the content root at the test data; TearDown resets the root.
 */
#include "TestTypes.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneManager.hpp"

namespace vt::test {

// Built on the first call and then shared by every Probe in the process.
std::vector<std::string>& sceneJournal() {
    static std::vector<std::string> j;
    return j;
}

void Marker::declare(TypeDecl<Marker>& d) { VT_FIELD(d, note); }
VT_DEFINE_TYPE(Marker)

void Probe::update() {
    note("update");
    if (!loadOnUpdate.empty()) {
        world().service<SceneManager>().loadScene(loadOnUpdate);
        // Emptied so that the next update does not ask for the same scene again.
        loadOnUpdate.clear();
    }
}

void Probe::declare(TypeDecl<Probe>& d) {
    VT_FIELD(d, label);
    VT_FIELD(d, count);
    VT_FIELD(d, speed);
    VT_FIELD(d, title);
    VT_FIELD(d, offset);
    VT_FIELD(d, tint);
    VT_FIELD(d, turn);
    VT_FIELD(d, target);
    VT_FIELD(d, other);
    VT_FIELD(d, targets);
    VT_FIELD(d, marker);
    VT_FIELD(d, peer);
    VT_FIELD(d, loadOnUpdate);
}
VT_DEFINE_TYPE(Probe)

void NeedsTarget::declare(TypeDecl<NeedsTarget>& d) {
    VT_FIELD(d, target, /*required=*/true);
}
VT_DEFINE_TYPE(NeedsTarget)

void NeedsTargets::declare(TypeDecl<NeedsTargets>& d) {
    VT_FIELD(d, targets, /*required=*/true);
}
VT_DEFINE_TYPE(NeedsTargets)

void Loader::declare(TypeDecl<Loader>& d) { VT_FIELD(d, scene).sceneName(); }
VT_DEFINE_TYPE(Loader)

void SceneTest::SetUp() {
    (void)Loader::staticType();
    (void)Marker::staticType();
    (void)Probe::staticType();
    (void)NeedsTarget::staticType();
    (void)NeedsTargets::staticType();
    ContentFiles::setRoot(SCENE_TEST_DATA);
    sceneJournal().clear();
}

void SceneTest::TearDown() { ContentFiles::resetRoot(); }

// Throws instead of returning null, so at() can use the result unchecked and a wrong path shows in
// the failure message.
Object& SceneTest::path(std::string_view p) const {
    Object* o = world.findPath(p);
    if (!o) throw std::runtime_error("no object at " + std::string(p));
    return *o;
}

}  // namespace vt::test
