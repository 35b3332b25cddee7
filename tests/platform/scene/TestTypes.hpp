#pragma once
// Component types for scene-file tests, and a fixture that points the content root at data/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/World.hpp"

namespace vt::test {

// Every hook a Probe gets, as "label.hook", in order.
std::vector<std::string>& sceneJournal();

class Marker : public Component {
    VT_TYPE(Marker)
public:
    std::string note;
};

class Probe : public Behaviour {
    VT_TYPE(Probe)
public:
    std::string label = "?";
    int count = 0;
    float speed = 0;
    std::string title;
    Vec3 offset{};
    Color tint{};
    Quat turn{};
    Handle<Object> target;
    Handle<Object> other;
    std::vector<Handle<Object>> targets;
    Handle<Marker> marker;
    Handle<Probe> peer;
    std::string loadOnUpdate;  // a scene to load from update, once

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override;
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void note(const std::string& hook) { sceneJournal().push_back(label + "." + hook); }
};

class NeedsTarget : public Behaviour {
    VT_TYPE(NeedsTarget)
public:
    Handle<Object> target;
};

class NeedsTargets : public Behaviour {
    VT_TYPE(NeedsTargets)
public:
    std::vector<Handle<Object>> targets;
};

// A text field that names a scene of the build list.
class Loader : public Component {
    VT_TYPE(Loader)
public:
    std::string scene;
};

// Registers the types above, points the content root at the test data, and clears the journal.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Object& path(std::string_view p) const;
    template <class T>
    T& at(std::string_view p) const {
        T* t = path(p).getComponent<T>();
        if (!t) throw std::runtime_error("no component at " + std::string(p));
        return *t;
    }
    World world{7};
};

}  // namespace vt::test
