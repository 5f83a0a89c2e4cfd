// The errors of the enumerators that read the data file format, one type for all of them.
#pragma once

#include <string_view>

namespace enumproc {

// The non-template base of SeqInFileEnumerator<Item> (and of every enumerator that reads the
// same format), so that its errors are one type whatever Item: one catch of
// DataFileErrors::Exceptions, or of SeqInFileEnumerator<AnyItem>::Exceptions, serves them all.
// It is empty, so deriving from it adds no field and no virtual function.
class DataFileErrors {
public:
    // Thrown by value.
    enum Exceptions {
        OPEN_ERROR, // the file could not be opened for reading
        READ_ERROR, // reading failed after the file or stream was opened
    };
};

// The error in words: "cannot open" and "cannot read", phrases that the name of the file or
// stream completes (`describe(e) << ' ' << path`), as the programs' messages have them. Each
// value has its own text.
[[nodiscard]] constexpr std::string_view describe(DataFileErrors::Exceptions e)
{
    switch (e) {
    case DataFileErrors::OPEN_ERROR:
        return "cannot open";
    case DataFileErrors::READ_ERROR:
        return "cannot read";
    }
    // Only the values above exist; this keeps every path returning.
    return "unknown data file error";
}

} // namespace enumproc
