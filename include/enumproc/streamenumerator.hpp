// Enumerates the items of any input stream the caller owns (std::cin, a string stream, a
// socket stream), line by line, in the data file format.
#pragma once

#include "enumproc/datafileerrors.hpp"
#include "enumproc/datafilereader.hpp"
#include "enumproc/enumerator.hpp"

#include <concepts>
#include <cstdint>
#include <istream>
#include <sstream>

namespace enumproc {

namespace detail {

// StreamEnumerator's current line, a base of it so that it is built before the enumerator's
// class is set, and a procedure's loop knows that class (perf.userProgram.sumStreamResolved).
struct LineStream {
    // The current line, as SeqInFileEnumerator's _ss (docs/interface.md).
    std::stringstream _ss;
};

} // namespace detail

// The items of in, in exactly the format that SeqInFileEnumerator reads from a file (see
// DataFileReader: lines, CR-LF, empty and item-less lines, each line's leading run of
// well-formed items, one byte-order mark at the start of what this enumerator reads).
//
// It does not own the stream: the caller keeps it alive for the enumerator's lifetime, as a
// procedure does not own its enumerator, and a temporary stream does not bind. It reads the
// stream a whole line at a time, so while it stands on an item the stream stands past that
// item's line. It walks the stream once: called again, first() drops the rest of the
// current line and goes on from the next non-empty line; it never rewinds. The end is
// found lazily: the next() after the last item sets end().
//
// Errors: READ_ERROR (the DataFileErrors type that SeqInFileEnumerator throws, for every
// Item) when the stream goes bad, that is when reading fails for any reason other than its
// end. A stream that has already failed (failbit) or reached its end yields nothing; one that
// has already gone bad (badbit) throws READ_ERROR from first(). A line too long for
// the memory left is std::bad_alloc, as from SeqInFileEnumerator. The stream's exceptions()
// mask must stay clear (its default): the end is found by a getline that fails.
//
// Not copyable (its string stream is not) but movable.
template <typename Item>
class StreamEnumerator : public Enumerator<Item>,
                         public DataFileErrors,
                         private detail::LineStream {
    static_assert(Extractable<Item>, "StreamEnumerator<Item> reads each item with `in >> item`: "
                                     "Item needs an operator>>(std::istream&, Item&)");
    static_assert(std::default_initializable<Item>,
                  "StreamEnumerator<Item> starts the current item as Item{}: "
                  "Item needs a default constructor");
    static_assert(
        std::copy_constructible<Item>,
        "StreamEnumerator<Item>::current() returns a copy: Item needs a copy constructor");

public:
    // Reads nothing yet: the first line is read by first().
    explicit StreamEnumerator(std::istream& in) : _in(&in) {}

    // Reads up to the first item. Called again, it drops the rest of the current line and
    // goes on from the next non-empty line.
    void first() override
    {
        _reader.resetCounts();
        _end = !_reader.nextLine(*_in, _ss);
        // Non-virtual, as in SeqInFileEnumerator: reading the first item belongs to first().
        StreamEnumerator::next();
    }

    // Moves to the next item: the next one on the current line or, once the line has no
    // further item, the first item of the next line that has one. Sets end() when no
    // further line can be read. Throws READ_ERROR when the stream goes bad.
    void next() override
    {
        if (!_reader.nextItem(*_in, _ss, _df)) {
            _end = true;
        }
    }

    [[nodiscard]] bool end() const override { return _end; }
    [[nodiscard]] Item current() const override { return _df; }

    // Since first(), during the walk or after it: how many lines dropped text (held a
    // character other than white space that no item was read from; `12x 13` and `x` count,
    // `   ` and `1 2` do not), and how many items were read, the current one included. See
    // detail::ReadCounts (datafilereader.hpp) for what counts as text.
    [[nodiscard]] std::uint64_t droppedLines() const { return _reader.droppedLines(); }
    [[nodiscard]] std::uint64_t itemsRead() const { return _reader.itemsRead(); }

private:
    // The caller's stream; never null.
    std::istream* _in;
    // The current item; meaningful while end() is false after first().
    Item _df{};
    // True once no further line could be read.
    bool _end{false};
    // The format's reader over *_in and _ss, one line at a time: the caller's stream stands
    // just past the current line.
    DataFileReader<Item, detail::LineSource> _reader{_ss};
};

} // namespace enumproc
