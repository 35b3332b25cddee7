#pragma once
// Six quality levels by index; the game picks one (by memory size, or a lower one for rain) and
// the desktop renderer reads what the current one allows.
#include <array>
#include <string_view>

#include "platform/core/Service.hpp"

namespace vt {

class World;

struct QualityLevel {
    const char* name;
    bool shadows;
    float shadowDistance;  // metres from the camera that still cast shadows
    int antiAliasing;      // samples; 0 off
    float renderScale;     // fraction of the window's resolution drawn
    // Planar reflections (wet roads, water): their texture's size as a fraction of the frame's;
    // 0 switches them off, and reflective surfaces then show their own colour only.
    float reflectionScale;
};

class QualitySettings : public Service {
public:
    static constexpr int kCount = 6;
    static constexpr int kDefaultLevel = 3;  // "High"

    explicit QualitySettings(World&) {}

    static const std::array<QualityLevel, kCount>& levels();
    // -1 when no level has that name.
    static int indexOf(std::string_view name);

    int level() const { return level_; }
    // Out of range logs one line and takes the nearest level.
    void setLevel(int index);
    // No level above `index` is used from now on, whoever asks (a start after a crash).
    void setCeiling(int index);
    int ceiling() const { return ceiling_; }
    const QualityLevel& current() const { return levels()[std::size_t(level_)]; }
    std::string_view levelName() const { return current().name; }
    bool shadows() const { return current().shadows; }
    bool reflections() const { return current().reflectionScale > 0; }

private:
    int level_ = kDefaultLevel;
    int ceiling_ = kCount - 1;
};

}  // namespace vt
