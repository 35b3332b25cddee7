/*
 * Finds the stored boxes that overlap a query box, using a map of equally sized cells. Linking
 * puts an id into each cell its box covers, or into one shared list when there are too many. A
 * query gathers ids from the cells and that list, tests the real boxes and adds each match once.
 * An entry remembers the cells it was linked to, so it must be unlinked before they change.
 */
#include "platform/physics/detail/TriggerGrid.hpp"

#include <algorithm>
#include <cmath>

namespace vt {

TriggerGrid::Range TriggerGrid::rangeOf(Vec3 mn, Vec3 mx) const {
    // Rounds down rather than towards zero: -0.5 with inv_ 1 belongs to cell -1, while a plain
    // cast would put it in cell 0.
    auto lo = [&](float v) { return int(std::floor(v * inv_)); };
    return {lo(mn.x), lo(mn.y), lo(mn.z), lo(mx.x), lo(mx.y), lo(mx.z)};
}

void TriggerGrid::link(int id) {
    Entry& e = entries_[id];
    e.cells = rangeOf(e.min, e.max);
    const Range& r = e.cells;
    // Both ends count, so x 0 to 2, y 0 to 0 and z 0 to 1 make 3 * 1 * 2 = 6 cells.
    long n = long(r.x1 - r.x0 + 1) * long(r.y1 - r.y0 + 1) * long(r.z1 - r.z0 + 1);
    e.large = n > kMaxCells || n <= 0;
    if (e.large) {
        large_.push_back(id);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) cells_[key(x, y, z)].push_back(id);
}

void TriggerGrid::unlink(int id) {
    Entry& e = entries_[id];
    if (e.large) {
        std::erase(large_, id);
        return;
    }
    const Range& r = e.cells;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                auto it = cells_.find(key(x, y, z));
                if (it == cells_.end()) continue;
                auto& v = it->second;
                auto pos = std::find(v.begin(), v.end(), id);
                // The last id fills the gap, which is quick but loses the order; query() sorts its
                // results anyway.
                if (pos != v.end()) {
                    *pos = v.back();
                    v.pop_back();
                }
                // Dropping empty cells keeps cells_.size() equal to the occupied cells, which
                // query() relies on.
                if (v.empty()) cells_.erase(it);
            }
}

void TriggerGrid::insert(int id, Vec3 mn, Vec3 mx) {
    if (id < 0) return;
    if (id >= int(entries_.size())) {
        entries_.resize(id + 1);
        stamps_.resize(id + 1, 0);
    }
    // Inserting a live id again moves it and leaves the count alone.
    if (entries_[id].live) unlink(id);
    else ++count_;
    entries_[id].min = mn;
    entries_[id].max = mx;
    entries_[id].live = true;
    link(id);
}

void TriggerGrid::update(int id, Vec3 mn, Vec3 mx) {
    if (!contains(id)) return insert(id, mn, mx);
    Entry& e = entries_[id];
    Range r = rangeOf(mn, mx);
    // A small move within the same cells only needs the new box. Large entries are relinked each
    // time, as they may have shrunk enough for cells.
    const bool sameCells = !e.large && r.x0 == e.cells.x0 && r.y0 == e.cells.y0 && r.z0 == e.cells.z0 &&
                           r.x1 == e.cells.x1 && r.y1 == e.cells.y1 && r.z1 == e.cells.z1;
    if (!sameCells) unlink(id);
    e.min = mn;
    e.max = mx;
    if (!sameCells) link(id);
}

void TriggerGrid::remove(int id) {
    if (!contains(id)) return;
    unlink(id);
    entries_[id].live = false;
    --count_;
}

void TriggerGrid::query(Vec3 mn, Vec3 mx, std::vector<int>& out) const {
    if (count_ == 0) return;
    // Each query has its own stamp, so marks need no clearing between queries. When the counter
    // wraps to 0, old marks could match again, so they are wiped. As the marks are shared, two
    // queries must not run at once on one grid.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    const std::size_t first = out.size();
    auto consider = [&](int id) {
        if (stamps_[id] == stamp_) return;
        stamps_[id] = stamp_;
        const Entry& e = entries_[id];
        // Boxes that only touch count as overlapping.
        if (e.min.x <= mx.x && e.max.x >= mn.x && e.min.y <= mx.y && e.max.y >= mn.y && e.min.z <= mx.z &&
            e.max.z >= mn.z)
            out.push_back(id);
    };
    Range r = rangeOf(mn, mx);
    long n = long(r.x1 - r.x0 + 1) * long(r.y1 - r.y0 + 1) * long(r.z1 - r.z0 + 1);
    if (n > long(cells_.size()) || n <= 0) {
        // A query box bigger than the occupied cells: walking the cells is cheaper.
        for (const auto& [k, ids] : cells_)
            for (int id : ids) consider(id);
    } else {
        for (int x = r.x0; x <= r.x1; ++x)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int z = r.z0; z <= r.z1; ++z) {
                    auto it = cells_.find(key(x, y, z));
                    if (it == cells_.end()) continue;
                    for (int id : it->second) consider(id);
                }
    }
    for (int id : large_) consider(id);
    // Sorts only what this call added, leaving earlier contents of out in place.
    std::sort(out.begin() + long(first), out.end());
}

}  // namespace vt
