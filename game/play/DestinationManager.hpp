#pragma once
// The destination of a ten-level level: the object carrying the level's tag arriving here,
// by collision or through the trigger volume, completes the level.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class GameManager;

class DestinationManager : public vt::Behaviour {
    VT_TYPE(DestinationManager)
public:
    vt::Handle<GameManager> mGameManager;  // found in the scene before the first frame
    std::string Tag;                       // tag of the object that completes the level

    void start() override;
    void onCollisionEnter(const vt::Collision& collision) override;
    void onTriggerEnter(vt::Collider& other) override;

private:
    void arrived(vt::Object& other, const char* how);
};

}  // namespace game
