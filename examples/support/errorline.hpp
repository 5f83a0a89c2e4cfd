// The one line that first-repeat and the examples write on standard error when they fail.
#pragma once

#include "enumproc/procedure.hpp"

#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

namespace enumproc::programs {

// "<program>: <what>", then ": " and the system's reason when there is one, on standard error.
// A program holds one, named fail, and returns what it returns: 1, the status of a failed run.
class ErrorLine {
public:
    explicit constexpr ErrorLine(const char* program) : _program(program) {}

    // reasonErrno is the errno of the failure, or 0 for none.
    [[nodiscard]] int operator()(std::string_view what, int reasonErrno) const
    {
        std::cerr << _program << ": " << what;
        if (reasonErrno != 0) {
            std::cerr << ": " << std::strerror(reasonErrno);
        }
        std::cerr << '\n';
        return 1;
    }

    // A library error in the words of its describe(), which the name of the file or stream
    // completes: "cannot open adatok.txt".
    template <typename Error>
    requires requires(Error e) { describe(e); }
    [[nodiscard]] int operator()(Error e, std::string_view name, int reasonErrno) const
    {
        std::string what(describe(e));
        what += ' ';
        what += name;
        return (*this)(what, reasonErrno);
    }

    // Called in a catch (...) around a program's whole run: the line for what escaped it, so
    // that every program words the same failure alike.
    [[nodiscard]] int escaped() const
    {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            return (*this)("out of memory", 0);
        } catch (ProcedureErrors::Exceptions e) {
            return (*this)(describe(e), 0);
        } catch (const std::exception& e) {
            return (*this)(e.what(), 0);
        } catch (...) {
            return (*this)("unexpected failure", 0);
        }
    }

private:
    const char* _program;
};

} // namespace enumproc::programs
