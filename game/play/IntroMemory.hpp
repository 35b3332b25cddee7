#pragma once
// The levels whose countdown intro has played in this run of the game. It lives as long as the
// world, across scene loads, and is never stored: a restart of a level skips the long wait the
// player has already sat through once, a new run shows it again.
#include <set>

#include "platform/core/Service.hpp"

namespace vt {
class World;
}

namespace game {

class IntroMemory : public vt::Service {
public:
    explicit IntroMemory(vt::World&) {}
    bool shown(int level) const { return shown_.count(level) != 0; }
    void markShown(int level) { shown_.insert(level); }

private:
    std::set<int> shown_;
};

}  // namespace game
