#pragma once
// The graphics panel: a quality preset chosen by the phone's memory size (1, 2 or 3 GB), stored
// as "QualitySetting" and ticked.
#include <string_view>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class RamSelectionSetting : public vt::Behaviour {
    VT_TYPE(RamSelectionSetting)
public:
    vt::Handle<vt::Object> RamSelectionPanel;  // not read
    vt::Handle<vt::Object> Tick1GB;
    vt::Handle<vt::Object> Tick2GB;
    vt::Handle<vt::Object> Tick3GB;

    void start() override;

    void Control1GB();
    void Control2GB();
    void Control3GB();
    void Ok();

private:
    void choose(std::string_view preset, int tick);
};

}  // namespace game
