#pragma once
// The start-line marker as the countdown sees it. The route, which builds on this level core,
// implements it; the countdown calls the first one in the scene at "Go".
namespace game {

class StartLineMarker {
public:
    virtual ~StartLineMarker() = default;
    virtual void StartEvent() = 0;
};

}  // namespace game
