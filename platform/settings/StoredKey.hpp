#pragma once
// A stored-settings key with its value type and the default a read of a missing key gives, so
// the name and the default are written once, where the key is declared.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vt {

// T is std::int32_t, float or std::string_view (a text key).
template <class T>
struct StoredKey {
    std::string_view name;
    T defaultValue;
};

// A key built for an index ("Car3"). It owns the name its StoredKey views, so pass it straight
// to a read or write; a StoredKey kept from it dangles once it goes.
template <class T>
struct IndexedKey {
    std::string name;
    T defaultValue;
    operator StoredKey<T>() const { return {name, defaultValue}; }
};

// Keys named by a prefix and an index ("Car0" to "Car10", "Star" + level).
template <class T>
struct StoredKeyFamily {
    std::string_view prefix;
    T defaultValue;
    // One member may default otherwise ("Car0" reads 1: vehicle 0 is owned from the start).
    int specialIndex = -1;
    T specialDefault{};

    IndexedKey<T> operator()(int index) const {
        return {std::string(prefix) + std::to_string(index),
                index == specialIndex ? specialDefault : defaultValue};
    }
};

// The type each key is declared with, as SettingValue's alternative (0 int, 1 float, 2 text).
// The game hands its declarations to the store at start, so a load can tell a value stored under
// the wrong type (which the game would read as its default) from a key it does not know.
class DeclaredKeyTypes {
public:
    template <class T>
    void add(const StoredKey<T>& key) {
        exact_.insert_or_assign(std::string(key.name), typeIndex<T>());
    }
    template <class T>
    void add(const StoredKeyFamily<T>& family) {
        families_.emplace_back(std::string(family.prefix), typeIndex<T>());
    }
    // Empty for a key that is not declared. A family member is its prefix and a decimal index
    // written as the family writes it ("Car3", never "Car03").
    std::optional<std::size_t> typeOf(std::string_view key) const;
    bool empty() const { return exact_.empty() && families_.empty(); }

private:
    template <class T>
    static constexpr std::size_t typeIndex() {
        if constexpr (std::is_same_v<T, std::int32_t>) return 0;
        else if constexpr (std::is_same_v<T, float>) return 1;
        else {
            static_assert(std::is_same_v<T, std::string_view>);
            return 2;
        }
    }
    std::map<std::string, std::size_t, std::less<>> exact_;
    std::vector<std::pair<std::string, std::size_t>> families_;
};

}  // namespace vt
