#pragma once
// Records a run as it is played: the options it began with, the stored values it started from,
// and every feed of the world's input (keys, axes, pointer, touches, tilt, screen size, focus
// presses, from a player, a pad, a bot or a script), each stamped with the frame it came before,
// plus the frame steps and a script's button presses. Built right after the session, before the
// first scene loads; the world must outlive it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "frontend/Options.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/Replay.hpp"
#include "platform/input/Input.hpp"

namespace vt {
class World;
}

namespace frontend {

class ReplayRecorder : public vt::InputTap {
public:
    ReplayRecorder(vt::World& world, const Options& options);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Right before each world step, with the seconds it is given.
    void beforeStep(double seconds);
    // Records the script's presses (and closes of the ad) as they are made.
    void watch(InputScript& script);
    void adClosed();

    // The replay of the frames played so far, the world as it stands after the last one. Empty
    // when the recording outgrew what a replay file may hold.
    std::optional<Replay> replay() const;
    bool full() const { return full_; }

    void key(std::string_view name, bool down) override;
    void axisRaw(std::string_view axis, float value) override;
    void mouseDelta(float dx, float dy) override;
    void scroll(float amount) override;
    void pointer(vt::Vec2 p, bool down) override;
    void pointerButton(int button, bool down) override;
    void touches(const std::vector<vt::Touch>& touches) override;
    void tilt(vt::Vec3 acceleration) override;
    void screenSize(int width, int height) override;
    void navigation(vt::NavPress press) override;

private:
    void line(const std::string& rest);

    vt::World& world_;
    Replay header_;
    double step_ = 0;
    double played_ = 0;  // seconds given to the steps so far
    std::string inputs_;
    bool full_ = false;
    // The last value written, so a feed repeated every frame is one line while it holds.
    std::map<std::string, float, std::less<>> axes_;
    std::optional<vt::Vec3> tilt_;
    std::optional<std::pair<int, int>> screen_;
};

}  // namespace frontend
