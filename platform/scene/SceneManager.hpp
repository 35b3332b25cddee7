#pragma once
// Scene loads by name or build index. A load requested during a frame replaces the scene at the
// end of that frame, after the destroys: the new file is built and checked first, so a broken
// one leaves the current scene as it is; then every object that does not survive loads goes,
// and the new scene wakes. Asynchronous loads parse one file a frame and may hold activation.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Service.hpp"
#include "platform/scene/AsyncLoad.hpp"
#include "platform/scene/BuildList.hpp"

namespace vt {

class SceneSource;

class SceneManager : public Service {
public:
    explicit SceneManager(World& world);  // build list from content/build.json
    SceneManager(World& world, BuildList list);
    ~SceneManager() override;

    // After the destroys, before the settings flush.
    static constexpr FrameSlot frameSlot = FrameSlot::scenes;
    void endOfFrame() override;

    const BuildList& buildList() const { return list_; }

    // false (and one log line) when the build list has no such scene.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    AsyncLoad& loadSceneAsync(std::string_view name);
    AsyncLoad& loadSceneAsync(int buildIndex);
    bool loading() const { return pending_.has_value(); }
    // Loads refused so far: a name or index with no scene file, or a file that did not build.
    long refusedLoads() const { return refused_; }

    // Empty and -1 until the first load.
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }

    // Called after a new scene has woken (awake / onEnable done), before its first start.
    using LoadedFn = std::function<void(const std::string& name, int buildIndex)>;
    int addSceneLoaded(LoadedFn fn);
    void removeSceneLoaded(int id);

private:
    struct Request {
        int index = -1;
        std::unique_ptr<SceneSource> source;
        AsyncLoad* async = nullptr;
    };
    bool request(int index, AsyncLoad* async);
    void replaceScene(Request& r);
    AsyncLoad& failedLoad(std::string name);

    World& world_;
    BuildList list_;
    std::optional<Request> pending_;
    std::deque<std::unique_ptr<AsyncLoad>> loads_;
    std::vector<std::pair<int, LoadedFn>> loaded_;
    int nextLoadedId_ = 1;
    std::string activeName_;
    int activeIndex_ = -1;
    long refused_ = 0;
};

}  // namespace vt
