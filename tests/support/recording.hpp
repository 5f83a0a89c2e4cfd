// Test doubles that record every call made on them, so tests can see the loop's exact order.
#pragma once

#include "enumproc/enumerator.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace enumproc::testing {

// The calls made so far, in order, as short words such as "first", "current", "body(3)".
using CallLog = std::vector<std::string>;

// Walks a fixed list of items and writes each call into a log shared with the test.
class RecordingEnumerator : public Enumerator<int> {
public:
    RecordingEnumerator(std::vector<int> items, CallLog& log) : _items(std::move(items)), _log(&log)
    {
    }

    void first() override
    {
        _log->emplace_back("first");
        _pos = 0;
    }
    void next() override
    {
        _log->emplace_back("next");
        ++_pos;
    }
    [[nodiscard]] bool end() const override
    {
        _log->emplace_back("end");
        return _pos >= _items.size();
    }
    [[nodiscard]] int current() const override
    {
        _log->emplace_back("current");
        return _items.at(_pos);
    }

    // Where the walk stands: the index of the current item.
    [[nodiscard]] std::size_t position() const { return _pos; }

private:
    std::vector<int> _items;
    CallLog* _log;
    std::size_t _pos{0};
};

} // namespace enumproc::testing
