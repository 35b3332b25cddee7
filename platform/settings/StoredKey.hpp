#pragma once
// A stored-settings key with its value type and the default a read of a missing key gives, so
// the name and the default are written once, where the key is declared.
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace vt
