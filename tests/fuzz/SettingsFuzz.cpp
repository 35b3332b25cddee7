// The save-file reader against any bytes: it never crashes, a refusal says why on one line, and
// what it accepts survives a save and a load unchanged (load, save, load, save gives equal bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace {

bool oneLine(std::string_view s) { return !s.empty() && s.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vt::SettingsFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    SettingsFile::Parsed first = SettingsFile::parse(text);
    if (!first.values) {
        FUZZ_CHECK(oneLine(first.damage), "damage: [" + first.damage + "]");
        return 0;
    }
    for (const std::string& line : first.dropped) FUZZ_CHECK(oneLine(line), "dropped: [" + line + "]");

    const std::string saved = SettingsFile::serialise(*first.values);
    SettingsFile::Parsed second = SettingsFile::parse(saved);
    FUZZ_CHECK(second.values.has_value(), "our own file refused: " + second.damage + "\n" + saved);
    FUZZ_CHECK(second.dropped.empty(), "our own file lost entries: " + second.dropped.front());
    FUZZ_CHECK(*second.values == *first.values, "values changed by a save and a load\n" + saved);
    const std::string savedAgain = SettingsFile::serialise(*second.values);
    FUZZ_CHECK(savedAgain == saved, "second save differs\n" + saved + "\n---\n" + savedAgain);
    return 0;
}
