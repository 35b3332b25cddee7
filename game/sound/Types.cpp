// Registers the behaviour types of this subsystem with the type registry.
namespace game {
void registerSoundTypes() {}
}  // namespace game
