// The data file format as one table of bytes and the items they hold, run over every
// enumerator that reads the format (the file enumerator, the stream enumerator over each kind
// of stream), so that their readings cannot drift apart.
#pragma once

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace enumproc::testing {

struct FormatCase {
    const char* label;
    std::string bytes;
    std::vector<int> expected;
};

inline std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.label; }

inline const FormatCase formatCases[] = {
    // Layout: lines, empty lines, separators.
    {"emptyLineBetween", "3 1 4\n\n1 5\n", {3, 1, 4, 1, 5}},
    {"lastLineWithoutLineFeed", "1 2\n3", {1, 2, 3}},
    {"emptyFile", "", {}},
    {"lineFeedsOnly", "\n\n\n", {}},
    {"leadingEmptyLines", "\n\n7\n", {7}},
    {"allSixWhiteSpaces", " \t1\v\f2\r3 \n", {1, 2, 3}},
    {"signs", "-5 +7\n", {-5, 7}},
    {"leadingZeros", "007 -0\n", {7, 0}},
    // Text and malformed numbers end their line.
    {"textTokenEndsTheLine", "12 x 13\n14\n", {12, 14}},
    {"textGluedToANumber", "12x 13\n14\n", {12, 14}},
    {"decimalPoint", "3.5 7\n8\n", {3, 8}},
    {"hexPrefix", "0x1A 5\n6\n", {0, 6}},
    {"firstLineText", "x 13\n14\n", {14}},
    {"loneSign", "- 4\n5\n", {5}},
    // Read a refill at a time, the sign is the last byte read and the buffer beyond it holds
    // what an earlier refill left ("5 0\n" once the whole line moved down): no digit of it.
    {"loneSignAsTheLastLineWithoutLineFeed", "15 0\n-", {15, 0}},
    {"signRightAfterANumberStartsTheNextOne", "12-3 4\n", {12, -3, 4}},
    {"signAtTheEndOfALine", "4-\n5+\n6\n", {4, 5, 6}},
    {"doubledSigns", "--5 6\n+-5 7\n8\n", {8}},
    // The limits of int.
    {"intLimits", "2147483647 -2147483648\n", {INT_MAX, INT_MIN}},
    {"aboveIntMaxOnFirstLine", "2147483648 5\n6\n", {6}},
    {"belowIntMinOnFirstLine", "-2147483649 5\n6\n", {6}},
    {"aboveIntMaxOnLaterLine", "1\n99999999999 5\n6\n", {1, 6}},
    // Lines that hold no leading item contribute nothing, wherever they stand.
    {"blankLineAfterItems", "1 2\n   \n", {1, 2}},
    {"blankLineBetween", "1\n \t \n2\n", {1, 2}},
    {"textLineAfterItems", "1\nabc\n2\n", {1, 2}},
    {"textLinesAtTheEnd", "1\nabc\nx y\n", {1}},
    {"firstLineBlank", "   \n4\n", {4}},
    // Text line ends.
    {"crlf", "1 2\r\n3\r\n", {1, 2, 3}},
    {"crlfWithBlankCrlfLines", "1\r\n\r\n\r\n2\r\n", {1, 2}},
    {"crlfOnlyLines", "\r\n\r\n", {}},
    {"crlfTextLine", "1\r\nfoo\r\n2\r\n", {1, 2}},
    {"loneCarriageReturns", "1\r2\r\r3\n", {1, 2, 3}},
    // Every line is read into one reused buffer: nothing of a longer line may show through.
    {"longLineThenShorterLines",
     "100 200 300 400 500 600 700\r\n8\n\n9 1\n",
     {100, 200, 300, 400, 500, 600, 700, 8, 9, 1}},
    // The byte-order mark: skipped once, and only at the very start.
    {"byteOrderMark",
     "\xEF\xBB\xBF"
     "5 6\n7\n",
     {5, 6, 7}},
    {"onlyAByteOrderMark", "\xEF\xBB\xBF", {}},
    {"byteOrderMarkAndLineFeed", "\xEF\xBB\xBF\n8\n", {8}},
    {"twoByteOrderMarks",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "5\n6\n",
     {6}},
    {"byteOrderMarkOnLaterLine",
     "1\n\xEF\xBB\xBF"
     "2\n3\n",
     {1, 3}},
    {"partialByteOrderMark",
     "\xEF\xBB"
     "5\n6\n",
     {6}},
    {"loneEF", "\xEF", {}},
    {"byteOrderMarkThenCrlf", "\xEF\xBB\xBF\r\n5\n", {5}},
    {"byteOrderMarkThenBlanks", "\xEF\xBB\xBF \t5\n", {5}},
    {"partialByteOrderMarkAloneOnTheFirstLine", "\xEF\xBB\n4 4\n", {4, 4}},
    {"byteOrderMarkAfterAnEmptyFirstLine",
     "\n\xEF\xBB\xBF"
     "3\n4\n",
     {4}},
    {"nulBytes", std::string("1\0 2\n3\n", 7), {1, 3}},
};

} // namespace enumproc::testing
