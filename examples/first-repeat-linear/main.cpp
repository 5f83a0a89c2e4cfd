// first-repeat-linear: prints what first-repeat prints for adatok.txt in the current
// directory, in time linear in the index of the repeat: one search over the file's numbers
// that stops at the first value already seen, so it reads the file only up to the repeat.
#include "enumproc/linsearch.hpp"
#include "enumproc/seqinfileenumerator.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* program = "first-repeat-linear";
constexpr const char* data_file = "adatok.txt";

// A set of ints, open addressing with linear probing and at most half full: adding a value
// costs about one cache miss. (std::unordered_set allocates a node per value and reaches it
// through its bucket: on 5 million numbers it took about four times as long, with twice the
// memory.)
class IntSet {
public:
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

private:
    // The key that marks a free slot; the value with that bit pattern (0) is kept apart.
    static constexpr std::uint32_t empty = 0;

    // Fibonacci hashing: the top bits of the key times 2^64 / golden ratio, so that keys in
    // runs or with equal low bits spread over the slots.
    [[nodiscard]] std::size_t slotOf(std::uint32_t key) const
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> _shift);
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
    int _shift{64};
    bool _hasEmptyKey{false};
};

// The first number that equals an earlier one: the search walks the file and cond remembers
// every value it has been asked about, so each number is looked up once.
class SeenBefore final : public enumproc::LinSearch<int, false> {
public:
    [[nodiscard]] bool cond(const int& e) const final { return !_seen.insert(e); }

private:
    // The values before the current one. cond is const in the pattern, but what the search
    // learns while it walks is its own state, and each value is asked about exactly once.
    mutable IntSet _seen;
};

// One line on standard error; reason_errno is the errno of the failure, or 0 for none.
int fail(const std::string& what, int reason_errno)
{
    std::cerr << program << ": " << what;
    if (reason_errno != 0) {
        std::cerr << ": " << std::strerror(reason_errno);
    }
    std::cerr << '\n';
    return 1;
}

int run()
{
    using Input = enumproc::SeqInFileEnumerator<int>;
    try {
        Input enor(data_file);
        SeenBefore pr;
        pr.addEnumerator(&enor);
        pr.run();

        if (pr.found()) {
            std::cout << "Van, spedig: " << pr.elem() << std::endl;
        }
        std::cout << "Hello world!" << std::endl;
        if (!std::cout) {
            return fail("cannot write to standard output", errno);
        }
        return 0;
    } catch (Input::Exceptions e) {
        const int reason = errno;
        const char* verb = e == Input::OPEN_ERROR ? "cannot open " : "cannot read ";
        return fail(verb + std::string(data_file), reason);
    } catch (const std::bad_alloc&) {
        return fail("out of memory", 0);
    }
}

} // namespace

int main()
{
    try {
        return run();
    } catch (const std::exception& e) {
        return fail(e.what(), 0);
    } catch (...) {
        return fail("unexpected failure", 0);
    }
}
