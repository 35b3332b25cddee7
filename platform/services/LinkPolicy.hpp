#pragma once
// Which links the game may hand to the system opener: https links, and the store's app-details
// link for this app ("market://details?id=<app identifier>"). A link reaches the opener as its one
// argument, never through a shell, so the characters a URL may hold pass, '&', '(', ')', '*' and
// '!' among them; '%' must start two hex digits. The opener (xdg-open) is itself a shell script,
// so ' ; $ are refused too, as is every byte no URL holds (space, quotes, '\', '`', < > { } | ^,
// control bytes, anything past ASCII). An https host is a plain name with an optional port in
// 1-65535, and no user part. A leading '-' never passes: no link starts with one.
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
