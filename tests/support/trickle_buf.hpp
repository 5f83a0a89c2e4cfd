// A stream buffer that behaves as a pipe with a slow writer: it hands out its bytes one read
// at a time and cannot take back a byte that has left its buffer.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

namespace enumproc::testing {

// Each refill holds one byte, so every peek past it is a new read, and putting back more
// than the byte just read, or anything once the end was met, fails (std::streambuf's
// pbackfail), as it does on a pipe.
class TrickleBuf : public std::streambuf {
public:
    explicit TrickleBuf(std::string bytes) : _bytes(std::move(bytes)) {}

protected:
    int_type underflow() override
    {
        if (_next == _bytes.size()) {
            setg(nullptr, nullptr, nullptr); // a pipe's reader keeps nothing once it meets the end
            return traits_type::eof();
        }
        _byte = _bytes[_next++];
        // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): one past the byte
        setg(&_byte, &_byte, &_byte + 1);
        return traits_type::to_int_type(_byte);
    }

private:
    std::string _bytes;
    std::size_t _next{0};
    char _byte{};
};

} // namespace enumproc::testing
