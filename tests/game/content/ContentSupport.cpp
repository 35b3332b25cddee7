/*
 * Runs a headless session on a private temporary folder and advances its world in fixed steps of
 * kFrame. The folder name joins the process id with a running count, so sessions alive together
 * never share saves; the session is destroyed before its folder is removed. Log capture swaps the
 * global sink and puts the old one back, so nested watches must end in reverse order.
 */
#include "ContentSupport.hpp"

#include <unistd.h>

#include <filesystem>

#include "frontend/Options.hpp"
#include "platform/scene/SceneManager.hpp"

namespace content::test {

TestSession::TestSession() {
    static int made = 0;
    dir_ = (std::filesystem::temp_directory_path() /
            ("vortrel_content_" + std::to_string(::getpid()) + "_" + std::to_string(made++)))
               .string();
    std::filesystem::remove_all(dir_);
    frontend::Options o;
    o.headless = true;
    o.dataDir = dir_;
    session_ = std::make_unique<frontend::Session>(o);
}

TestSession::~TestSession() {
    session_.reset();  // writes the save once more
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::unique_ptr<TestSession> makeSession() { return std::make_unique<TestSession>(); }

bool loadScene(vt::World& world, const std::string& name) {
    if (!world.service<vt::SceneManager>().loadScene(name)) return false;
    world.step(kFrame);
    return world.service<vt::SceneManager>().activeSceneName() == name;
}

void runSeconds(vt::World& world, double seconds) {
    // Adding 0.5 rounds to the nearest step, so a quotient of 29.999 still gives 30.
    const int n = int(seconds / kFrame + 0.5);
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

LogWatch::LogWatch() {
    // The sink holds `this`, so the watch must stay at one address while installed.
    previous_ = vt::Log::setSink([this](vt::LogLevel level, std::string_view line) {
        if (level == vt::LogLevel::Warning || level == vt::LogLevel::Error) problems_.emplace_back(line);
    });
}

LogWatch::~LogWatch() { vt::Log::setSink(std::move(previous_)); }

std::string LogWatch::joined() const {
    std::string s;
    for (const auto& l : problems_) s += l + "\n";
    return s;
}

vt::Object* child(const vt::Object& parent, const std::string& name) {
    for (vt::Object* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace content::test
