// Enumerates the items written in a text file, line by line, in file order.
#pragma once

#include "enumproc/datafileerrors.hpp"
#include "enumproc/enumerator.hpp"

#include <fstream>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>

namespace enumproc {

// Reads the file one line at a time and extracts the items of each line with the standard
// formatted extraction of Item (operator>>). The format this defines:
//  - items are separated by white space; a line may hold any number of them;
//  - a line ends at a line feed, and a carriage return just before it belongs to the line end;
//  - lines with no characters are skipped wherever they stand;
//  - a line contributes its leading run of well-formed items: text that is not an Item (or a
//    number out of range) drops itself and the rest of its line; a line with no leading item
//    contributes nothing;
//  - one UTF-8 byte-order mark at the very start of the file is skipped (a partial one is
//    text of the first line); the file may be a pipe or FIFO: nothing read is handed back.
// The end is found lazily: the next() after the last item sets end(). The file is walked
// once: first() does not rewind it. The file stays open for the object's lifetime.
//
// Not copyable (its streams are not) but movable.
template <typename Item>
class SeqInFileEnumerator : public Enumerator<Item>, public DataFileErrors {
public:
    // Exceptions, OPEN_ERROR and READ_ERROR come from DataFileErrors: one type for every Item.

    // Opens the file; throws OPEN_ERROR when it cannot be opened, and then no object exists.
    explicit SeqInFileEnumerator(const std::string& str) : _f(create_ifstream(str)) {}

    // Reads up to the first item. Called again, it drops the rest of the current line and
    // goes on from the next non-empty line; it never rewinds.
    void first() override
    {
        _end = !read_next_not_empty_line();
        SeqInFileEnumerator::next();
    }

    // Moves to the next item: the next one on the current line or, once the line has no
    // further item, the first item of the next line that has one. Sets end() when no
    // further line can be read. Throws READ_ERROR when the file cannot be read.
    void next() override
    {
        _ss >> _df;
        while (_ss.fail()) {
            if (!read_next_not_empty_line()) {
                _end = true;
                return;
            }
            _ss >> _df;
        }
    }

    [[nodiscard]] bool end() const override { return _end; }
    [[nodiscard]] Item current() const override { return _df; }

protected:
    // Opens str for reading in text mode; reads nothing yet. Throws OPEN_ERROR when it cannot
    // be opened.
    static std::ifstream create_ifstream(const std::string& str)
    {
        std::ifstream f(str);
        if (f.fail()) {
            // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference): the code is the error
            throw OPEN_ERROR;
        }
        return f;
    }

    // Makes the next line that has any characters the content of _ss, with the extraction
    // position at its start, and returns true; returns false at the end of the file, leaving
    // _ss as it was. Either way _ss's state is good afterwards. Throws READ_ERROR when the
    // read fails for any reason other than the end of the file.
    bool read_next_not_empty_line()
    {
        _ss.clear();
        do {
            std::getline(_f, _line);
            if (_atStart) {
                _atStart = false;
                drop_byte_order_mark(_line);
            }
            if (!_f.fail() && !_line.empty() && _line.back() == '\r') {
                _line.pop_back();
            }
        } while (!_f.fail() && _line.empty());
        if (_f.bad()) {
            // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference): the code is the error
            throw READ_ERROR;
        }
        if (_f.fail()) {
            return false;
        }
        _ss.str(_line);
        return true;
    }

private:
    // Drops the three bytes EF BB BF from the start of the file's first line. The mark is
    // looked for in a line already read, so that nothing is ever handed back to the stream:
    // a pipe or FIFO cannot take back bytes that have left its buffer, and a partial mark
    // simply stays the start of the first line.
    static void drop_byte_order_mark(std::string& line)
    {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (line.starts_with(mark)) {
            line.erase(0, mark.size());
        }
    }

protected:
    // The file being enumerated, open for reading for the object's whole life.
    std::ifstream _f;
    // The current item; meaningful while end() is false after first().
    Item _df{};
    // True once no further line could be read.
    bool _end{false};
    // The current line; items are extracted from it.
    std::stringstream _ss;

private:
    // The line last read from _f, before it goes to _ss. A member rather than a local so that
    // its buffer, like _ss's, is allocated once and reused for every line.
    std::string _line;
    // True until the first line is read: only that line can start with the byte-order mark.
    bool _atStart{true};
};

} // namespace enumproc
