// A stream buffer that behaves as a pipe with a slow writer: it hands out its bytes one read
// at a time and cannot take back a byte that has left its buffer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

namespace enumproc::testing {

// Each refill holds one byte (or the chunk size given), so every peek past it is a new
// read, and putting back more than the refill just read, or anything once the end was met,
// fails (std::streambuf's pbackfail), as it does on a pipe. Cut at every chunk size, the same
// bytes put every line and every number across a refill somewhere.
class TrickleBuf : public std::streambuf {
public:
    explicit TrickleBuf(std::string bytes, std::size_t chunk = 1)
        : _bytes(std::move(bytes)), _chunk(chunk == 0 ? 1 : chunk)
    {
    }

protected:
    int_type underflow() override
    {
        if (_next == _bytes.size()) {
            setg(nullptr, nullptr, nullptr); // a pipe's reader keeps nothing once it meets the end
            return traits_type::eof();
        }
        const std::size_t size = std::min(_chunk, _bytes.size() - _next);
        _refill.assign(_bytes, _next, size);
        _next += size;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): one past the refill
        setg(_refill.data(), _refill.data(), _refill.data() + _refill.size());
        return traits_type::to_int_type(_refill.front());
    }

private:
    std::string _bytes;
    std::size_t _chunk;
    std::size_t _next{0};
    // The bytes of the last refill, the only ones the reader can still see.
    std::string _refill;
};

} // namespace enumproc::testing
