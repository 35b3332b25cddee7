#pragma once
// The broadphase of static triggers: a uniform hash grid over their world boxes. Nothing here
// runs per step; only moving bodies query it, so its cost follows the contacts, not the count.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"

namespace vt {

class TriggerGrid {
public:
    explicit TriggerGrid(float cellSize = 4.0f) : cell_(cellSize), inv_(1.0f / cellSize) {}

    void insert(int id, Vec3 min, Vec3 max);
    void update(int id, Vec3 min, Vec3 max);
    void remove(int id);
    bool contains(int id) const { return id >= 0 && id < int(entries_.size()) && entries_[id].live; }
    std::size_t size() const { return count_; }

    // Ids whose box overlaps [min, max], each once, in ascending order, appended to out.
    void query(Vec3 min, Vec3 max, std::vector<int>& out) const;
    // Every live id (for rare brute-force queries such as a ray that may hit triggers).
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (int i = 0; i < int(entries_.size()); ++i)
            if (entries_[i].live) fn(i, entries_[i].min, entries_[i].max);
    }

private:
    struct Range {
        int x0, y0, z0, x1, y1, z1;
    };
    struct Entry {
        Vec3 min, max;
        Range cells{};
        bool live = false;
        bool large = false;
    };
    // A box that covers more cells than this is kept in a short list of its own.
    static constexpr long kMaxCells = 64;

    Range rangeOf(Vec3 min, Vec3 max) const;
    static std::uint64_t key(int x, int y, int z) {
        return (std::uint64_t(std::uint32_t(x) & 0x1FFFFF) << 42) | (std::uint64_t(std::uint32_t(y) & 0x1FFFFF) << 21) |
               std::uint64_t(std::uint32_t(z) & 0x1FFFFF);
    }
    void link(int id);
    void unlink(int id);

    float cell_, inv_;
    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> large_;
    std::size_t count_ = 0;
    mutable std::vector<std::uint32_t> stamps_;
    mutable std::uint32_t stamp_ = 0;
};

}  // namespace vt
