// The three strategies of DataFileReader (the items parsed from lines read one at a time or
// a refill at a time, or extracted with operator>>), run over the same bytes so that tests
// and a fuzz target can compare them item by item, the lines they drop and the error they end
// with included.
#pragma once

#include "enumproc/datafileerrors.hpp"
#include "enumproc/datafilereader.hpp"
#include "trickle_buf.hpp"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace enumproc::testing {

// The items parsed from lines read one at a time (a stream others share) or a refill at a
// time (an input the reader owns), or extracted with operator>> (the reference).
enum class ReadingPath { PARSED_SHARED, PARSED_OWNED, EXTRACTED };

// What one walk over the bytes gave: the items in order, whether it ended in READ_ERROR
// rather than at the end of the input, and what the reader counted (droppedLines(),
// itemsRead()) when it ended.
template <typename Item>
struct Reading {
    std::vector<Item> items;
    bool readError{false};
    std::uint64_t droppedLines{0};
    std::uint64_t itemsRead{0};

    bool operator==(const Reading&) const = default;
};

// Where two readings part: the first index at which their items differ, with the items
// around it, or how their ends differ. Empty when they agree.
template <typename Item>
std::string difference(const Reading<Item>& actual, const Reading<Item>& expected)
{
    if (actual == expected) {
        return {};
    }
    std::size_t at = 0;
    while (at < actual.items.size() && at < expected.items.size() &&
           actual.items[at] == expected.items[at]) {
        ++at;
    }
    const auto around = [at](const std::vector<Item>& items) {
        std::ostringstream os;
        os << items.size() << " items";
        const std::size_t from = at < 3 ? 0 : at - 3;
        for (std::size_t k = from; k < items.size() && k < at + 4; ++k) {
            os << (k == at ? " [" : " ") << +items[k] << (k == at ? "]" : "");
        }
        return os.str();
    };
    const auto counts = [](const Reading<Item>& r) {
        return ", " + std::to_string(r.droppedLines) + " lines dropped, " +
               std::to_string(r.itemsRead) + " items read";
    };
    std::ostringstream os;
    os << "they part at item " << at << ": " << around(actual.items)
       << (actual.readError ? ", READ_ERROR" : "") << counts(actual) << "; the reference has "
       << around(expected.items) << (expected.readError ? ", READ_ERROR" : "") << counts(expected);
    return os.str();
}

// Hands out the bytes chunk by chunk (TrickleBuf) and then, instead of the end, fails as a
// device does (the stream turns the throw into badbit): the walk must end in READ_ERROR.
class FailingAtTheEndBuf : public TrickleBuf {
public:
    using TrickleBuf::TrickleBuf;

protected:
    int_type underflow() override
    {
        const int_type c = TrickleBuf::underflow();
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            throw std::runtime_error("the device failed");
        }
        return c;
    }
};

// Walks in with Reader as SeqInFileEnumerator and StreamEnumerator do (the first line,
// then item after item).
template <typename Item, typename Reader>
Reading<Item> readWith(std::istream& in)
{
    std::stringstream ss;
    Reader reader(ss);
    Reading<Item> r;
    Item item{};
    try {
        if (reader.nextLine(in, ss)) {
            while (reader.nextItem(in, ss, item)) {
                r.items.push_back(item);
            }
        }
    } catch (DataFileErrors::Exceptions e) {
        r.readError = e == DataFileErrors::READ_ERROR;
    }
    r.droppedLines = reader.droppedLines();
    r.itemsRead = reader.itemsRead();
    return r;
}

// Walks in taking the items by the given path.
template <typename Item>
Reading<Item> readAll(std::istream& in, ReadingPath path)
{
    switch (path) {
    case ReadingPath::PARSED_SHARED:
        return readWith<Item, detail::ParsedItems<Item, detail::LineSource>>(in);
    case ReadingPath::PARSED_OWNED:
        return readWith<Item, detail::ParsedItems<Item, detail::RefillSource>>(in);
    case ReadingPath::EXTRACTED:
        break;
    }
    return readWith<Item, detail::ExtractedItems<Item>>(in);
}

// The bytes cut into refills of chunk bytes, ending at the end of the input or, with
// failAtEnd, in a read error.
template <typename Item>
Reading<Item> readAll(const std::string& bytes, std::size_t chunk, bool failAtEnd, ReadingPath path)
{
    if (failAtEnd) {
        FailingAtTheEndBuf buf(bytes, chunk);
        std::istream in(&buf);
        return readAll<Item>(in, path);
    }
    TrickleBuf buf(bytes, chunk);
    std::istream in(&buf);
    return readAll<Item>(in, path);
}

} // namespace enumproc::testing
