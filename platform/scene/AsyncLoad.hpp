#pragma once
// A scene load in progress. The scene manager owns it for the life of the world, so a reference
// to it stays valid.
#include <string>

namespace vt {

class AsyncLoad {
public:
    // false holds the load once parsed: progress waits at 0.9 and the current scene stays.
    bool allowSceneActivation = true;

    float progress() const { return progress_; }
    // Activated, or failed (unknown scene, content errors, or dropped for a later load).
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace vt
