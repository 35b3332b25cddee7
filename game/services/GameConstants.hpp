#pragma once
// Shared level statics and the helper that gives an object a ready, silent audio source.
#include "platform/core/Handle.hpp"

namespace vt {
class AudioClip;
class AudioSource;
class Object;
class World;
}  // namespace vt

namespace game {

class GameConstants {
public:
    enum class DestinationPointType { ObjectiveTypeDirtLoad = 0, ObjectiveTypeDirtUnload = 1 };

    static int ExcavatorNo;
    static float LevelTime;
    static int LevelNo;
    static int LevelLockFrom;

    // Adds a stopped, non-looping source of `clip` with a linear rolloff to `gameObject`.
    static vt::AudioSource& CreateAudioSource(const vt::AudioClip& clip, vt::Object& gameObject);
    // Writes "FirstTime" = 0.
    static void ResetAll(vt::World& world);

    static void resetStatics();
};

}  // namespace game
