#pragma once
// The stored music, effects and engine volumes, handed to the mixer. The master is set where it
// always was (the menus); these only scale each group beneath it.
namespace vt {
class AudioMixer;
class Settings;
}  // namespace vt

namespace game {

void applyGroupVolumes(vt::Settings& settings, vt::AudioMixer& mixer);

}  // namespace game
