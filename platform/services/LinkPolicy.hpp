#pragma once
// Which links the game may hand to the system opener: https links, and the store's app-details
// link for this app ("market://details?id=<app identifier>"). The opener is itself a script that
// passes the link on, so characters that mean something to a shell (quotes, '$', ';', '`',
// '\', spaces, control characters) are refused even inside an https link.
#include <string>
#include <string_view>

namespace vt {

class LinkPolicy {
public:
    static constexpr std::size_t kMaxLength = 2048;

    // False with the reason in `why` (when given) for anything else.
    static bool allows(std::string_view link, std::string_view appIdentifier, std::string* why = nullptr);
    // Letters, digits, '_' and '.', not empty.
    static bool validAppIdentifier(std::string_view id);
    // The link as one printable line for the log: bytes outside ' '..'~' as \xNN.
    static std::string printable(std::string_view link);
};

}  // namespace vt
