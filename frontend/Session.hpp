#pragma once
// One run of the game: the world with every platform service installed for the given options,
// and every component type registered. The desktop and headless front ends both start here.
#include <memory>
#include <string>
#include <vector>

#include "Options.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/SettingValue.hpp"

namespace vt {
class DataDirLock;
}

namespace frontend {

class Session {
public:
    explicit Session(const Options& options);
    // A replay's run: the stored values it started from, kept in memory. The player's data
    // folder is left alone, so playing it back neither reads nor changes any progress.
    Session(const Options& options, const vt::SettingMap& startFrom);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    vt::World& world() { return *world_; }
    const std::string& dataDir() const { return dataDir_; }
    const Options& options() const { return options_; }
    // One line when this run may not use the data folder (another running game holds it, or its
    // lock cannot be taken), else empty. The run then leaves the folder alone: its settings live
    // in memory, no analytics are written, and the front end ends it with kExitFolderInUse.
    const std::string& dataDirRefused() const { return refused_; }
    // The names sent through the app-analytics channel, in order.
    const std::vector<std::string>& appEvents() const;

    // Loads the first scene: the gameplay scene for --level / --vehicle (storing them first),
    // the named scene for --scene, else the boot scene. False when that scene cannot load.
    bool loadFirstScene();

private:
    void installServices();
    Options options_;
    std::string dataDir_;
    std::string refused_;
    std::unique_ptr<vt::DataDirLock> lock_;  // held until the world, and its last save, are gone
    std::unique_ptr<vt::World> world_;
    class EventLog* events_ = nullptr;  // owned by the analytics service
};

// Every platform and game component type, so scene files can name them.
void registerAllTypes();

}  // namespace frontend
