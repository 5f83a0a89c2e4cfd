// The errors that every procedure throws, one enumeration for every pattern, and their words.
#pragma once

#include <string_view>

namespace enumproc {

// The errors of every procedure, declared once outside the class template, so that they are
// one type whatever a pattern's template arguments: one `catch (P::Exceptions)`, for any
// procedure P, catches what every other procedure throws. Procedure inherits it; it has no
// fields and no virtual functions, so a procedure's layout and virtual table are unchanged.
//
// Selection's error is a second value of the same enumeration rather than an enumeration of
// its own: a type of its own would need a catch of its own, which is what this base removes.
class ProcedureErrors {
public:
    enum Exceptions {
        MISSING_ENUMERATOR, // run() was called before any enumerator was attached
        NOT_FOUND,          // Selection: the enumeration ended with no item satisfying cond
    };

protected:
    // Only a base: nothing is made of it alone.
    ProcedureErrors() = default;
};

// The error in words, for a message: "run() called with no enumerator attached", "no item
// satisfies the selection's condition". Each value has its own text.
[[nodiscard]] constexpr std::string_view describe(ProcedureErrors::Exceptions e)
{
    switch (e) {
    case ProcedureErrors::MISSING_ENUMERATOR:
        return "run() called with no enumerator attached";
    case ProcedureErrors::NOT_FOUND:
        return "no item satisfies the selection's condition";
    }
    // Only the values above exist; this keeps every path returning.
    return "unknown procedure error";
}

} // namespace enumproc
