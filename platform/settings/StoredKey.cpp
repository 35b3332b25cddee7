/*
 * Finds a key's declared type, trying exact names first, then the family prefixes in the order
 * they were added.
 */
#include "platform/settings/StoredKey.hpp"

namespace vt {

std::optional<std::size_t> DeclaredKeyTypes::typeOf(std::string_view key) const {
    if (auto it = exact_.find(key); it != exact_.end()) return it->second;
    for (const auto& [prefix, type] : families_) {
        if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) continue;
        const std::string_view index = key.substr(prefix.size());
        // At most nine digits, so the index fits an int: "Car10" passes, "Car-1" fails.
        bool digits = index.size() < 10 && (index == "0" || index[0] != '0');
        for (char c : index) digits = digits && c >= '0' && c <= '9';
        if (digits) return type;
    }
    return std::nullopt;
}

}  // namespace vt
