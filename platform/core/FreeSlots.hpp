#pragma once
// Record lists that reuse the slots of removed records before they grow, so indices stay small
// and stable while the record lives.
#include <cstddef>
#include <vector>

namespace vt {

// A slot for a new record: the last one freed, or a new default-built one at the end. A reused
// slot keeps what it held (its generation, say); the caller sets it up.
template <class Index, class Record>
Index takeFreeSlot(std::vector<Record>& records, std::vector<Index>& freeSlots) {
    if (!freeSlots.empty()) {
        const Index i = freeSlots.back();
        freeSlots.pop_back();
        return i;
    }
    records.emplace_back();
    return Index(records.size() - 1);
}

}  // namespace vt
