// Every behaviour type the game registers sits somewhere in the shipped scenes or prefabs, so none
// is built, tested and never met in play; the few left out are named with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "game/Game.hpp"
#include "platform/scene/ContentFiles.hpp"

namespace content::test {
namespace {

// Types the content leaves out on purpose, each with why.
const std::map<std::string, std::string> kLeftOut = {
    {"setcom",
     "it waits for a marker tagged \"setcomvalue\" that nothing carries, and once set off leaves the player's "
     "car at 1000 kg for good: the bus and the truck would lose most of their weight"},
};

void collectTypes(const nlohmann::json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        if (auto c = v.find("components"); c != v.end() && c->is_array())
            for (const auto& comp : *c)
                if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
                    out.insert(comp["type"].get<std::string>());
        for (const auto& [key, child] : v.items())
            if (key != "overrides") collectTypes(child, out);
    } else if (v.is_array()) {
        for (const auto& child : v) collectTypes(child, out);
    }
}

std::set<std::string> typesInContent() {
    std::set<std::string> used;
    const std::filesystem::path root = vt::ContentFiles::root();
    for (const char* dir : {"scenes", "prefabs"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const auto doc = nlohmann::json::parse(text.str(), nullptr, false, true);
            EXPECT_FALSE(doc.is_discarded()) << entry.path();
            collectTypes(doc, used);
        }
    }
    return used;
}

TEST(BehaviourPlaces, everyRegisteredBehaviourIsPlacedOrLeftOutWithAReason) {
    const std::set<std::string> used = typesInContent();
    const auto& names = game::behaviourTypeNames();
    ASSERT_GT(names.size(), 100u);
    for (const std::string& type : names) {
        if (kLeftOut.count(type)) continue;
        EXPECT_TRUE(used.count(type)) << type << " is registered but no scene or prefab uses it";
    }
}

// The list says why something is missing; once it is placed, or gone from the game, its line
// no longer says anything true.
TEST(BehaviourPlaces, theLeftOutListNamesOnlyRegisteredTypesThatStayUnplaced) {
    const std::set<std::string> used = typesInContent();
    const auto& names = game::behaviourTypeNames();
    const std::set<std::string> registered(names.begin(), names.end());
    for (const auto& [type, reason] : kLeftOut) {
        EXPECT_TRUE(registered.count(type)) << type << " is not a behaviour of the game";
        EXPECT_FALSE(used.count(type)) << type << " is placed now: take it off the list";
        EXPECT_FALSE(reason.empty()) << type;
    }
}

}  // namespace
}  // namespace content::test
