// The scene loader against any bytes. What must hold:
//  - it never crashes, and every line it logs is one line;
//  - a refused file leaves nothing in the world;
//  - its reader agrees with nlohmann's parser: the same tree for what both accept, and a
//    refusal of text nlohmann accepts only for a key given twice or nesting past the limit;
//  - the reader's round trip: parse, write the canonical JSON, parse, write gives equal bytes;
//  - the built tree depends on the JSON value alone: loading the canonical text into a fresh
//    world builds the same tree (exact transforms, components, fields, references) and reports
//    the same errors as loading the original bytes;
//  - a scene that loaded runs a frame.
// There is no scene writer, so the tree is compared through a canonical dump rather than by
// saving it again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "FuzzTypes.hpp"
#include "TreeDump.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/UiTypes.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Prefabs that inputs may name, so instances, nesting, overrides and a cycle are reachable.
constexpr const char* kCoin = R"({ "name": "Coin", "tag": "Coin",
  "components": [ { "type": "FuzzProbe", "target": "/Coin/Mesh", "marker": "/Coin/Mesh", "count": 1 } ],
  "children": [ { "name": "Mesh", "position": [0, 0.5, 0],
                  "components": [ { "type": "MeshRenderer", "mesh": "Cylinder", "material": "Gold" },
                                  { "type": "FuzzMarker", "note": "mesh" } ] } ] })";
constexpr const char* kPair = R"({ "name": "Pair",
  "children": [ { "prefab": "prefabs/Coin.json", "name": "Left" },
                { "prefab": "prefabs/Coin.json", "name": "Right", "position": [1, 0, 0],
                  "overrides": { "Mesh": { "active": false } } } ] })";
constexpr const char* kLoop = R"({ "name": "Loop", "children": [ { "prefab": "prefabs/Loop.json" } ] })";
constexpr const char* kMaterials = R"({ "materials": [ { "name": "Gold", "color": "#d4af37" },
  { "name": "Road", "color": "#3a3d42", "pattern": "stripes" } ] })";

bool oneLine(std::string_view s) { return !s.empty() && s.find_first_of("\r\n") == std::string_view::npos; }

void writeFile(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    FUZZ_CHECK(out.good(), "cannot write " + p.string());
}

struct Content {
    fs::path root;
    Content() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "vortrel-scene-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(tmpl.data()) != nullptr, "mkdtemp " + tmpl);
        root = tmpl;
        fs::create_directories(root / "prefabs");
        writeFile(root / "prefabs/Coin.json", kCoin);
        writeFile(root / "prefabs/Pair.json", kPair);
        writeFile(root / "prefabs/Loop.json", kLoop);
        writeFile(root / "materials.json", kMaterials);
        vt::ContentFiles::setRoot(root.string());
        vt::registerRenderTypes();
        vt::registerUiTypes();
        vt::fuzz::registerFuzzTypes();
    }
    ~Content() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

struct Load {
    bool ok = false;
    std::vector<std::string> errors;
    std::string tree;
};

Load load(const Content& content, std::string_view text, bool runFrame) {
    writeFile(content.root / "in.json", text);
    Load out;
    vt::LogCapture log;
    {
        vt::World world(7);
        vt::SceneLoadResult r = vt::SceneLoader::loadFile(world, "in.json");
        out.ok = r.ok;
        out.errors = r.errors;
        for (const std::string& line : log.lines()) FUZZ_CHECK(oneLine(line), "log line: [" + line + "]");
        if (!r.ok) {
            FUZZ_CHECK(!r.errors.empty(), "a failed load with no error");
            FUZZ_CHECK(world.objectCount() == 0,
                       "a refused file left " + std::to_string(world.objectCount()) + " objects");
            FUZZ_CHECK(log.contains(r.errors.front()), "first error not logged: " + r.errors.front());
        } else {
            FUZZ_CHECK(r.errors.empty(), "a load that worked reported " + r.errors.front());
        }
        for (const std::string& e : r.errors) FUZZ_CHECK(oneLine(e), "error line: [" + e + "]");
        out.tree = vt::fuzz::dumpTree(world);
        if (r.ok && runFrame) world.step(1.0 / 60.0);
    }
    return out;
}

// nlohmann's parser as the second opinion on what is JSON.
void compareWithNlohmann(std::string_view text, const std::optional<json>& ours, const std::string& error) {
    // nlohmann takes a NUL byte for the end of the input, even inside a comment.
    if (text.find('\0') != std::string_view::npos) return;
    json theirs = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (ours) {
        FUZZ_CHECK(!theirs.is_discarded(), "our reader accepts what nlohmann refuses\n" + ours->dump());
        FUZZ_CHECK(theirs.dump() == ours->dump(),
                   "trees differ\nours:   " + ours->dump() + "\ntheirs: " + theirs.dump());
    } else if (!theirs.is_discarded()) {
        const bool explained = error.find("a key given twice") != std::string::npos ||
                               error.find("nested deeper than") != std::string::npos;
        FUZZ_CHECK(explained, "our reader refuses what nlohmann reads: " + error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Content content;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const std::optional<json> doc = vt::ContentFiles::parseJson(text, error);
    if (!doc) FUZZ_CHECK(oneLine(error), "reader error: [" + error + "]");
    compareWithNlohmann(text, doc, error);

    const Load first = load(content, text, /*runFrame=*/true);
    // For looking at what a seed builds: VORTREL_FUZZ_SHOW=1 scene_fuzz file...
    static const bool show = std::getenv("VORTREL_FUZZ_SHOW") != nullptr;
    if (show) {
        for (const std::string& e : first.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        std::fprintf(stderr, "%s", first.tree.c_str());
    }
    if (!doc) {
        FUZZ_CHECK(
            !first.ok && first.errors.size() == 1 && first.errors[0] == "in.json: " + error,
            "text the reader refuses gave other errors: " + (first.errors.empty() ? "" : first.errors[0]));
        return 0;
    }

    const std::string canonical = doc->dump();
    std::string againError;
    const std::optional<json> again = vt::ContentFiles::parseJson(canonical, againError);
    FUZZ_CHECK(again.has_value(), "canonical text refused: " + againError + "\n" + canonical);
    FUZZ_CHECK(again->dump() == canonical,
               "reader round trip differs\n" + canonical + "\n---\n" + again->dump());

    const Load second = load(content, canonical, /*runFrame=*/false);
    FUZZ_CHECK(second.ok == first.ok, "the canonical text loads differently");
    FUZZ_CHECK(second.errors == first.errors,
               "errors differ: " + (first.errors.empty() ? "" : first.errors[0]) + " / " +
                   (second.errors.empty() ? "" : second.errors[0]));
    FUZZ_CHECK(second.tree == first.tree, "trees differ\n" + first.tree + "---\n" + second.tree);
    return 0;
}
