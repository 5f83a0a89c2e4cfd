// The errors of the enumerators that read the data file format, one type for all of them.
#pragma once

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

} // namespace enumproc
