#pragma once
// On the completion panel: after the career's last level, a notice that the career is done.
// NEXT then leads back to the same level, as the gameplay controller stores it; the notice says
// why there is no further level.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class TruckGamePlay;

class CareerEnd : public vt::Behaviour {
    VT_TYPE(CareerEnd)
public:
    vt::Handle<vt::Object> notice;       // required: switched on or off each time the panel opens
    vt::Handle<TruckGamePlay> controller;

    void onEnable() override;

    // The career's last level was just completed: career mode and the last level of the list.
    bool careerDone() const;
};

}  // namespace game
