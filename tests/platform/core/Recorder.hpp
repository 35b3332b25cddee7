#pragma once
// Behaviours that write every hook they get into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/World.hpp"

namespace vt::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Behaviour {
    VT_TYPE(Recorder)
public:
    std::string label = "?";
    Handle<Object> spawnOnUpdate;  // instantiated once in update when set
    bool deactivateSelfInUpdate = false;
    enum class Doom { nothing, ownObject, parentObject };
    Doom destroysInOnDestroy = Doom::nothing;  // what its own destroyed hook destroys

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override;
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override;
    void Ping() { note("Ping"); }
    void PingInt(int v) { note("PingInt " + std::to_string(v)); }

    void note(const std::string& what) { journal().push_back(label + "." + what); }
};

// Same hooks, earlier execution order.
class EarlyRecorder : public Recorder {
    VT_TYPE(EarlyRecorder)
};

}  // namespace vt::test
