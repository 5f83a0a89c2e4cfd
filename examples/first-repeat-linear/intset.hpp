// The hash set of first-repeat-linear: the values its search has seen.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// A set of ints, open addressing with linear probing and at most half full: adding a value
// costs about one cache miss. (std::unordered_set allocates a node per value and reaches it
// through its bucket: on 5 million numbers it took about four times as long, with twice the
// memory.)
//
// The slot of a value comes from a hash seeded afresh for every set from std::random_device,
// so no file can be written whose numbers crowd into a few slots: with one fixed hash,
// numbers chosen to share a few hundred slots made every insert walk the whole crowd, and
// 200,000 of them took seconds instead of milliseconds (docs/performance.md, Crafted input).
class IntSet {
public:
    IntSet() : _seed(freshSeed()) {}

    // Adds v; false when v was in the set already.
    bool insert(int v)
    {
        const auto key = static_cast<std::uint32_t>(v);
        if (key == empty) {
            return !std::exchange(_hasEmptyKey, true);
        }
        if (2 * (_size + 1) > _slots.size()) {
            grow();
        }
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t at = slotOf(key);; at = (at + 1) & mask) {
            ++_probes;
            if (_slots[at] == key) {
                return false;
            }
            if (_slots[at] == empty) {
                _slots[at] = key;
                ++_size;
                return true;
            }
        }
    }

    // This set's seed, drawn when it was made.
    [[nodiscard]] std::uint64_t seed() const { return _seed; }
    // The slots looked at by every insert so far: about 1.5 per value at any load it keeps.
    [[nodiscard]] std::uint64_t probes() const { return _probes; }

private:
    // The key that marks a free slot; the value with that bit pattern (0) is kept apart.
    static constexpr std::uint32_t empty = 0;

    static std::uint64_t freshSeed()
    {
        std::random_device device;
        return (std::uint64_t{device()} << 32U) | device();
    }

    // The key mixed with the seed by the finaliser of MurmurHash3 (every bit of the result
    // depends on every bit of key and seed); the top bits pick the slot.
    [[nodiscard]] std::size_t slotOf(std::uint32_t key) const
    {
        std::uint64_t h = key ^ _seed;
        h ^= h >> 33U;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33U;
        h *= 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 33U;
        return static_cast<std::size_t>(h >> _shift);
    }

    // Doubles the slots (at least 1024) and puts every key back.
    void grow()
    {
        std::vector<std::uint32_t> old(std::max<std::size_t>(2 * _slots.size(), 1024), empty);
        old.swap(_slots);
        _shift = 64 - std::countr_zero(_slots.size());
        const std::size_t mask = _slots.size() - 1;
        for (const std::uint32_t key : old) {
            if (key != empty) {
                std::size_t at = slotOf(key);
                while (_slots[at] != empty) {
                    at = (at + 1) & mask;
                }
                _slots[at] = key;
            }
        }
    }

    std::vector<std::uint32_t> _slots;
    std::size_t _size{0};
    std::uint64_t _seed;
    std::uint64_t _probes{0};
    int _shift{64};
    bool _hasEmptyKey{false};
};
