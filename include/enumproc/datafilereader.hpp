// The data file format, read from any input stream: the one implementation behind every
// enumerator that reads it (SeqInFileEnumerator over a named file, StreamEnumerator over an
// std::istream the caller owns).
#pragma once

#include "enumproc/datafileerrors.hpp"

#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace enumproc {

// What the reading enumerators need of Item to read it: the standard formatted extraction,
// in >> item, which reads one item from the text of its line.
template <typename Item>
concept Extractable = requires(std::istream& in, Item& item)
{
    in >> item;
};

// Reads the format one line at a time from an input stream and extracts the items of each
// line with the standard formatted extraction of Item (operator>>). The format this defines:
//  - items are separated by white space; a line may hold any number of them;
//  - a line ends at a line feed, and a carriage return just before it belongs to the line end;
//  - lines with no characters are skipped wherever they stand;
//  - a line contributes its leading run of well-formed items: text that is not an Item (or a
//    number out of range) drops itself and the rest of its line; a line with no leading item
//    contributes nothing;
//  - one UTF-8 byte-order mark at the very start of the input is skipped; a partial mark is
//    text of the first line.
// Nothing is ever sought or handed back to the input, so a pipe, a FIFO or input that
// arrives in pieces reads exactly as a regular file with the same bytes.
//
// The enumerator owns the input stream and the string stream that holds the current line
// and passes both in on every call; the reader keeps what belongs to the walk: whether the
// first line is still to come, and the buffer that the next line is read into.
class DataFileReader {
public:
    // Makes the next line of in that has any characters the content of ss, with the
    // extraction position at its start, and returns true; returns false at the end of in,
    // leaving ss as it was. Either way ss's state is good afterwards. Throws READ_ERROR when
    // the read fails for any reason other than the end of in (in.bad()).
    bool read_next_not_empty_line(std::istream& in, std::stringstream& ss)
    {
        ss.clear();
        do {
            std::getline(in, _line);
            if (_atStart) {
                _atStart = false;
                drop_byte_order_mark(_line);
            }
            if (!in.fail() && !_line.empty() && _line.back() == '\r') {
                _line.pop_back();
            }
        } while (!in.fail() && _line.empty());
        if (in.bad()) {
            throw DataFileErrors::READ_ERROR;
        }
        if (in.fail()) {
            return false;
        }
        // The line moves into ss instead of being copied. std::string's move assignment in
        // libstdc++ hands the target's old buffer to the source, so _line gets ss's previous
        // buffer back and both keep their capacity from line to line (no allocation per line).
        // A library that leaves the source without a buffer costs an allocation per long
        // line, never a different result.
        ss.str(std::move(_line));
        return true;
    }

    // Extracts the next item into item: the next one on ss's line or, once that line has no
    // further item, the first item of the next line of in that has one. Returns false when
    // no further line can be read. Throws READ_ERROR as read_next_not_empty_line does.
    //
    // An extraction from a string stream that is not good() fails at once and stores nothing
    // (its sentry fails), so none is tried then: when the last item took the line up to its
    // end (eof set), the next line is read straight away. An Item's operator>> must fail on
    // a stream that is not good(), as every standard one and every one built on a sentry does.
    //
    // For an Item that is not Extractable it compiles to nothing: the enumerator's
    // static_assert has said what is missing, and that stays the only error.
    template <typename Item>
    bool next_item(std::istream& in, std::stringstream& ss, Item& item)
    {
        if constexpr (Extractable<Item>) {
            if (ss.good()) {
                ss >> item;
                if (!ss.fail()) {
                    return true;
                }
            }
            while (read_next_not_empty_line(in, ss)) {
                ss >> item;
                if (!ss.fail()) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    // Drops the three bytes EF BB BF from the start of the first line. The mark is looked for
    // in a line already read, so that nothing is handed back to the stream: a pipe cannot
    // take back bytes that have left its buffer.
    static void drop_byte_order_mark(std::string& line)
    {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (line.starts_with(mark)) {
            line.erase(0, mark.size());
        }
    }

    // The line being read, before it moves to the string stream; between reads, the buffer of
    // the line before the current one. A member rather than a local so that its buffer is
    // allocated once and reused.
    std::string _line;
    // True until the first line is read: only that line can start with the byte-order mark.
    bool _atStart{true};
};

} // namespace enumproc
