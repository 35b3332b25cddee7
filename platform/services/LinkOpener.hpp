#pragma once
// Hands a link, already checked by the link policy, to whatever opens links.
#include <string>

namespace vt {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False (with one log line) when the opener could not be started.
    virtual bool open(const std::string& link) = 0;
    // Called once a frame: a place to collect finished openers.
    virtual void poll() {}
};

}  // namespace vt
