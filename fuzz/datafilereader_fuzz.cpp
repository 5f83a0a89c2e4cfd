// Fuzz target: DataFileReader's integer parser alone, over the input as one text, against
// the reference reader's leading run of items (int) and against operator>> under the classic
// locale (every integer type); then its parsed integers, taken line by line and refill by
// refill, against its operator>> extraction on the same bytes. The first byte picks the
// refill size (1 to 64 bytes) and whether the input ends in a read error; the rest is the
// input.
#include "dataformat_reference.hpp"
#include "enumproc/datafilereader.hpp"
#include "reading_paths.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using enumproc::detail::parseInteger;
using enumproc::detail::Token;
using enumproc::testing::ReadingPath;

// The parser's tokens over text, from its start up to the first that is no item: the items,
// and whether a failed token ended them (rather than the end of the text).
template <typename Item>
std::vector<Item> parsedRun(std::string_view text, bool& failed)
{
    std::vector<Item> items;
    std::size_t pos = 0;
    for (;;) {
        const auto parsed = parseInteger<Item>(text, pos);
        if (parsed.token != Token::ITEM) {
            failed = parsed.token == Token::FAILED;
            return items;
        }
        if (parsed.next <= pos || parsed.next > text.size()) {
            std::cerr << "the parser did not move on within the text\n";
            std::abort();
        }
        items.push_back(parsed.item);
        pos = parsed.next;
    }
}

// The same run by operator>> from a string stream under the classic locale: the items up to
// the first extraction that fails, and whether what that one started from held a character
// other than white space (a token that is no item, rather than the end).
template <typename Item>
std::vector<Item> extractedRun(std::string_view text, bool& failed)
{
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    std::vector<Item> items;
    Item item{};
    for (;;) {
        const auto rest =
            static_cast<std::size_t>(std::max(in.rdbuf()->in_avail(), std::streamsize{0}));
        if (in >> item) {
            items.push_back(item);
            continue;
        }
        const std::string_view tail = text.substr(text.size() - rest);
        failed = false;
        for (const char c : tail) {
            failed = failed || !enumproc::fuzz::isBlank(c);
        }
        return items;
    }
}

template <typename Item>
void checkParser(const char* type, std::string_view text)
{
    bool parsedFailed = false;
    bool extractedFailed = false;
    const std::vector<Item> parsed = parsedRun<Item>(text, parsedFailed);
    const std::vector<Item> extracted = extractedRun<Item>(text, extractedFailed);
    if (parsed != extracted || parsedFailed != extractedFailed) {
        std::cerr << type << ": the parser reads " << parsed.size() << " items"
                  << (parsedFailed ? " and fails" : "") << ", operator>> " << extracted.size()
                  << (extractedFailed ? " and fails" : "") << '\n';
        std::abort();
    }
}

template <typename Item>
void check(const char* type, const std::string& bytes, std::size_t chunk, bool failAtEnd)
{
    using enumproc::testing::difference;
    using enumproc::testing::readAll;
    const auto extracted = readAll<Item>(bytes, chunk, failAtEnd, ReadingPath::EXTRACTED);
    for (const ReadingPath path : {ReadingPath::PARSED_SHARED, ReadingPath::PARSED_OWNED}) {
        const std::string parted =
            difference(readAll<Item>(bytes, chunk, failAtEnd, path), extracted);
        if (!parted.empty()) {
            std::cerr << type
                      << (path == ReadingPath::PARSED_SHARED ? ", line by line"
                                                             : ", refill by refill")
                      << ", refills of " << chunk << " bytes"
                      << (failAtEnd ? ", then a read error" : "") << ": " << parted << '\n';
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes viewed as chars
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    if (all.empty()) {
        return 0;
    }
    const auto control = static_cast<unsigned char>(all.front());
    const std::size_t chunk = (control & 0x3FU) + 1U;
    const bool failAtEnd = (control & 0x80U) != 0;
    const std::string bytes(all.substr(1));
    // The parser alone, the whole input one text (line feeds are white space to it): for int
    // against the reference, whose line is the same text.
    bool failed = false;
    std::vector<int> expected;
    const bool dropped = enumproc::fuzz::appendLineItems(bytes, expected);
    const std::vector<int> parsed = parsedRun<int>(bytes, failed);
    if (parsed != expected || failed != dropped) {
        enumproc::fuzz::print("parser", parsed);
        enumproc::fuzz::print("reference", expected);
        std::abort();
    }
    checkParser<short>("short", bytes);
    checkParser<unsigned short>("unsigned short", bytes);
    checkParser<int>("int", bytes);
    checkParser<unsigned>("unsigned", bytes);
    checkParser<long>("long", bytes);
    checkParser<unsigned long>("unsigned long", bytes);
    checkParser<long long>("long long", bytes);
    checkParser<unsigned long long>("unsigned long long", bytes);
    check<short>("short", bytes, chunk, failAtEnd);
    check<unsigned short>("unsigned short", bytes, chunk, failAtEnd);
    check<int>("int", bytes, chunk, failAtEnd);
    check<unsigned>("unsigned", bytes, chunk, failAtEnd);
    check<long>("long", bytes, chunk, failAtEnd);
    check<unsigned long>("unsigned long", bytes, chunk, failAtEnd);
    check<long long>("long long", bytes, chunk, failAtEnd);
    check<unsigned long long>("unsigned long long", bytes, chunk, failAtEnd);
    return 0;
}
