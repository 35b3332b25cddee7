#pragma once
// Shared pieces of the content tests: a session set up as the program sets one up, a log watch
// that keeps warnings and errors apart from info lines, and small tree helpers.
#include <memory>
#include <string>
#include <vector>

#include "frontend/Session.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace content::test {

constexpr double kFrame = 1.0 / 60;
// The showroom's vehicles.
constexpr int kVehicles = 11;

// Headless, seed 1, saving into a fresh temporary folder that goes with the session.
class TestSession {
public:
    TestSession();
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;
    vt::World& world() { return session_->world(); }

private:
    std::string dir_;
    std::unique_ptr<frontend::Session> session_;
};

std::unique_ptr<TestSession> makeSession();

// Loads a build-list scene by name through the scene manager and runs the frame it lands in.
bool loadScene(vt::World& world, const std::string& name);

void runSeconds(vt::World& world, double seconds);

class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    // Warning and error lines, in order.
    const std::vector<std::string>& problems() const { return problems_; }
    std::string joined() const;

private:
    std::vector<std::string> problems_;
    vt::Log::Sink previous_;
};

// The child of that name, or nullptr.
vt::Object* child(const vt::Object& parent, const std::string& name);

template <class T>
std::vector<T*> allInTree(const vt::Object& root) {
    return root.getComponentsInChildren<T>(true);
}

}  // namespace content::test
