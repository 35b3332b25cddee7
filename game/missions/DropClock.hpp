#pragma once
// The clock of the props that drop something every few seconds: the first drop comes on the
// first frame after five seconds have passed, then one every five seconds. A frame drops at most
// one, so drops missed while the game time jumped ahead come one per frame.
namespace game {

constexpr float kDropEvery = 5;  // seconds of game time

inline float firstDropAfter(float now) { return now + kDropEvery; }

// True when a drop is due at `now`; the next one is then booked.
inline bool dropDue(float& nextSpawnTime, float now) {
    if (!(now > nextSpawnTime)) return false;
    nextSpawnTime += kDropEvery;
    return true;
}

}  // namespace game
