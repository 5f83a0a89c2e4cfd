// Enumerates the items written in a text file, line by line, in file order.
#pragma once

#include "enumproc/datafileerrors.hpp"
#include "enumproc/datafilereader.hpp"
#include "enumproc/enumerator.hpp"

#include <concepts>
#include <cstdint>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>

namespace enumproc {

// The items of the named file in the data file format that DataFileReader defines (lines,
// CR-LF, empty and item-less lines, each line's leading run of well-formed items, one leading
// byte-order mark); the file may be a pipe or a FIFO. The end is found lazily: the next()
// after the last item sets end(). The file is walked once: first() does not rewind it. The
// file stays open for the object's lifetime. StreamEnumerator reads the same format from a
// stream the caller owns.
//
// Not copyable (its streams are not) but movable.
template <typename Item>
class SeqInFileEnumerator : public Enumerator<Item>, public DataFileErrors {
    static_assert(Extractable<Item>, "SeqInFileEnumerator<Item> reads each item with `in >> item`: "
                                     "Item needs an operator>>(std::istream&, Item&)");
    static_assert(std::default_initializable<Item>,
                  "SeqInFileEnumerator<Item> starts the current item as Item{}: "
                  "Item needs a default constructor");
    static_assert(
        std::copy_constructible<Item>,
        "SeqInFileEnumerator<Item>::current() returns a copy: Item needs a copy constructor");

protected:
    // Opens str for reading in text mode; reads nothing yet. Throws OPEN_ERROR when it cannot
    // be opened.
    static std::ifstream create_ifstream(const std::string& str)
    {
        std::ifstream f(str);
        if (f.fail()) {
            throw OPEN_ERROR;
        }
        return f;
    }

    // Moves to the next line that has any characters; what it does and returns for each Item,
    // and where that line is kept, is said in docs/interface.md. Throws READ_ERROR when the
    // read fails for any reason other than the end of the file.
    bool read_next_not_empty_line() { return _reader.nextLine(_f, _ss); }

    // The file being enumerated, open for reading for the object's whole life.
    std::ifstream _f;
    // The current item; meaningful while end() is false after first().
    Item _df{};
    // True once no further line could be read.
    bool _end{false};
    // The current line, for the Items read with operator>> (docs/interface.md).
    std::stringstream _ss;

public:
    // Exceptions, OPEN_ERROR and READ_ERROR come from DataFileErrors: one type for every Item.

    // Opens the file; throws OPEN_ERROR when it cannot be opened, and then no object exists.
    // Always inlined, so that the caller sees the object's class and a procedure's calls on
    // it are resolved (perf.readLoopResolved; docs/performance.md, Reading).
    [[gnu::always_inline]] explicit SeqInFileEnumerator(const std::string& str)
        : _f(create_ifstream(str))
    {
    }

    // Reads up to the first item. Called again, it drops the rest of the current line and
    // goes on from the next non-empty line; it never rewinds.
    void first() override
    {
        _reader.resetCounts();
        _end = !read_next_not_empty_line();
        // Non-virtual on purpose: reading the first item is part of first(), not a step of the
        // walk, so a derived class's next() (one that counts or skips steps, say) is not run.
        SeqInFileEnumerator::next();
    }

    // Moves to the next item: the next one on the current line or, once the line has no
    // further item, the first item of the next line that has one. Sets end() when no
    // further line can be read. Throws READ_ERROR when the file cannot be read, and
    // std::bad_alloc when a line is too long for the memory left.
    void next() override
    {
        if (!_reader.nextItem(_f, _ss, _df)) {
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
    // The format's reader over _f and _ss. Nothing else reads _f, so the integer Items take
    // it a refill at a time.
    DataFileReader<Item, detail::RefillSource> _reader{_ss};
};

} // namespace enumproc
