#pragma once
// The opening scene of the level with index 3: ten seconds from a camera of its own, with the
// actors on and the play objects hidden; the actors' vehicle drives off six seconds in.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class MoveScript;

class InitialObjectOfLev3 : public vt::Behaviour {
    VT_TYPE(InitialObjectOfLev3)
public:
    static constexpr int kLevel = 3;
    static constexpr double kMoveAfter = 6.0;  // seconds
    static constexpr double kSceneLength = 10.0;
    vt::Handle<vt::Object> InitialCam;
    std::vector<vt::Handle<vt::Object>> ObjectsToHideFirst;
    vt::Handle<vt::Object> FightingObjects;
    vt::Handle<game::MoveScript> MoveScript;

    void awake() override;
    void Move();
    void OriginalObjectsEnable();
};

}  // namespace game
