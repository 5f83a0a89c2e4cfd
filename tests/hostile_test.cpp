// first-repeat on data files that no well-behaved editor would write: binary noise, huge
// lines, millions of lines, numbers at the edge of int, odd line ends and links. Each row
// states the exact output it must give; none may crash, hang or print anything else.
#include "label.hpp"
#include "run_program.hpp"
#include "tempdir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using enumproc::testing::Outcome;
using enumproc::testing::runIn;
using enumproc::testing::slurp;
using enumproc::testing::TempDir;

constexpr const char* dataFile = "adatok.txt";
// Where a row leaves what the program reads on standard input (a FIFO), if it needs any.
constexpr const char* stdinFile = "stdin.fifo";
constexpr std::size_t megabyte = std::size_t{1} << 20;

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        s.append(piece);
    }
    return s;
}

// Reproducible noise: every byte value, NUL and the line ends included.
std::string randomBytes(std::size_t size)
{
    std::mt19937 engine(20240501U);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(size, '\0');
    for (char& c : s) {
        c = static_cast<char>(byte(engine));
    }
    return s;
}

std::string withoutDigits(std::string s)
{
    for (char& c : s) {
        if (c >= '0' && c <= '9') {
            c = 'x';
        }
    }
    return s;
}

void writeData(const TempDir& dir, std::string_view bytes) { (void)dir.write(dataFile, bytes); }

void linkData(const TempDir& dir, const std::filesystem::path& target)
{
    std::filesystem::create_symlink(target, dir.path() / dataFile);
}

// The processes that feed the FIFO rows, reaped once the row's program has run.
std::vector<pid_t> fifoWriters;

// Makes name in the directory a FIFO and starts a process that writes the pieces into it with
// a pause between them, as a slow writer into a pipe does: the program's first read then
// returns the first piece alone, and a later read can no longer give earlier bytes back.
void fifoData(const TempDir& d, const std::vector<std::string>& pieces, const char* name)
{
    const std::string fifo = (d.path() / name).string();
    if (mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR) != 0) {
        throw std::runtime_error("cannot make the FIFO " + fifo);
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start the FIFO's writer");
    }
    if (pid > 0) {
        fifoWriters.push_back(pid);
        return;
    }
    // The writer: only calls that are safe after fork(). It waits up to ten seconds for the
    // program to open the FIFO, then writes with blocking writes.
    constexpr timespec retry{0, 10'000'000};
    constexpr timespec pause{0, 300'000'000};
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX call
        fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) {
            nanosleep(&retry, nullptr);
        }
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX call
    if (fd < 0 || fcntl(fd, F_SETFL, 0) != 0) {
        _exit(1);
    }
    bool firstPiece = true;
    for (const std::string& piece : pieces) {
        if (!firstPiece) {
            nanosleep(&pause, nullptr);
        }
        firstPiece = false;
        if (write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
            _exit(1);
        }
    }
    _exit(0);
}

struct HostileCase {
    const char* label;
    // Puts the data file (or whatever stands in its place) into the fresh directory.
    void (*makeData)(const TempDir& dir);
    const char* out;
    const char* err;
    int status;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class HostileInput : public ::testing::TestWithParam<HostileCase> {
protected:
    void TearDown() override
    {
        for (const pid_t pid : fifoWriters) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
        fifoWriters.clear();
    }
};

TEST_P(HostileInput, GivesExactlyTheAnswerTheFormatDefines)
{
    const HostileCase& c = GetParam();
    const TempDir dir;
    c.makeData(dir);
    // A row may leave standard input in the directory, for a data file linked to /dev/stdin.
    const bool fedOnStdin = std::filesystem::exists(dir.path() / stdinFile);
    const Outcome o = runIn(dir, {}, {}, fedOnStdin ? stdinFile : std::string());
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.status);
}

constexpr const char* hello = "Hello world!\n";
constexpr const char* noError = "";

const HostileCase hostileCases[] = {
    {"bundledExample", [](const TempDir& d) { writeData(d, slurp(EXAMPLE_DATA_PATH)); },
     "Van, spedig: 1\nHello world!\n", noError, 0},

    // Binary noise. After a first line that repeats, nothing later can change the answer;
    // noise without digits holds no number at all.
    {"randomBytesAfterARepeat",
     [](const TempDir& d) { writeData(d, "7 7\n" + randomBytes(megabyte)); },
     "Van, spedig: 7\nHello world!\n", noError, 0},
    {"randomBytesWithoutDigits",
     [](const TempDir& d) { writeData(d, withoutDigits(randomBytes(megabyte))); }, hello, noError,
     0},
    {"nulBytesOnly", [](const TempDir& d) { writeData(d, std::string(4096, '\0')); }, hello,
     noError, 0},
    {"nulEndsItsLine", [](const TempDir& d) { writeData(d, std::string("3\0 3\n4 4\n", 9)); },
     "Van, spedig: 4\nHello world!\n", noError, 0},
    {"utf16WithByteOrderMark",
     [](const TempDir& d) {
         writeData(d, std::string("\xFF\xFE"
                                  "1\0 \0"
                                  "1\0\n\0",
                                  10));
     },
     hello, noError, 0},

    // One line of 50 MB with no line feed at all.
    {"hugeLineOfBlanksThenARepeat",
     [](const TempDir& d) { writeData(d, std::string(50 * megabyte, ' ') + "4 4"); },
     "Van, spedig: 4\nHello world!\n", noError, 0},
    {"hugeLineOfNumbers", [](const TempDir& d) { writeData(d, repeated("9 ", 25 * megabyte)); },
     "Van, spedig: 9\nHello world!\n", noError, 0},
    {"hugeLineOfTextAfterARepeat",
     [](const TempDir& d) { writeData(d, "5 5 " + std::string(50 * megabyte, 'x')); },
     "Van, spedig: 5\nHello world!\n", noError, 0},
    {"hugeLeadingZerosAreOneNumber",
     [](const TempDir& d) { writeData(d, std::string(50 * megabyte, '0') + "7 7"); },
     "Van, spedig: 7\nHello world!\n", noError, 0},
    {"hugeNumberEndsItsLine",
     [](const TempDir& d) { writeData(d, "8 " + std::string(50 * megabyte, '9') + " 8"); }, hello,
     noError, 0},

    // Millions of lines that hold nothing.
    {"millionEmptyLines",
     [](const TempDir& d) { writeData(d, std::string(1000000, '\n') + "2 2\n"); },
     "Van, spedig: 2\nHello world!\n", noError, 0},
    {"millionEmptyCrlfLines",
     [](const TempDir& d) { writeData(d, repeated("\r\n", 1000000) + "3\r\n3\r\n"); },
     "Van, spedig: 3\nHello world!\n", noError, 0},
    {"millionBlankLinesBetweenARepeat",
     [](const TempDir& d) { writeData(d, "6\n" + repeated(" \t\n", 1000000) + "6"); },
     "Van, spedig: 6\nHello world!\n", noError, 0},
    {"onlyBlanks", [](const TempDir& d) { writeData(d, " \t\v\f\r \n\t\n   \r\n  "); }, hello,
     noError, 0},

    // The limits of int, and just beyond them.
    {"intMaxRepeated",
     [](const TempDir& d) { writeData(d, "2147483647 -2147483648 2147483647\n"); },
     "Van, spedig: 2147483647\nHello world!\n", noError, 0},
    {"intMinRepeated", [](const TempDir& d) { writeData(d, "-2147483648\n-2147483648\n"); },
     "Van, spedig: -2147483648\nHello world!\n", noError, 0},
    {"justAboveIntMaxIsNoNumber", [](const TempDir& d) { writeData(d, "2147483648 2147483648\n"); },
     hello, noError, 0},
    {"justBelowIntMinIsNoNumber",
     [](const TempDir& d) { writeData(d, "-2147483649 -2147483649\n"); }, hello, noError, 0},
    {"beyondIntMaxDropsTheRestOfTheLine",
     [](const TempDir& d) { writeData(d, "2147483647 2147483648 2147483647\n"); }, hello, noError,
     0},
    {"beyondEveryIntegerTypeDropsOnlyItsLine",
     [](const TempDir& d) {
         writeData(d, "18446744073709551617 18446744073709551617\n9223372036854775808\n1 1\n");
     },
     "Van, spedig: 1\nHello world!\n", noError, 0},

    // Signs: one sign belongs to the digits right after it, wherever it stands.
    {"signRightAfterANumberStartsTheNextOne", [](const TempDir& d) { writeData(d, "12-12 12\n"); },
     "Van, spedig: 12\nHello world!\n", noError, 0},
    {"doubledSignsAreNoNumber", [](const TempDir& d) { writeData(d, "--5 --5\n+-5 +-5\n"); }, hello,
     noError, 0},

    // Line ends of other systems, and text in other scripts.
    {"loneCarriageReturnsOnly", [](const TempDir& d) { writeData(d, "\r\r\r\r"); }, hello, noError,
     0},
    {"loneCarriageReturnsSeparateNumbers", [](const TempDir& d) { writeData(d, "1\r2\r1\r"); },
     "Van, spedig: 1\nHello world!\n", noError, 0},
    {"nonAsciiTextDropsItsLine",
     [](const TempDir& d) { writeData(d, "sz\xC3\xA1m 1 1\n2 2 \xC5\x91\n"); },
     "Van, spedig: 2\nHello world!\n", noError, 0},
    {"onlyAByteOrderMark", [](const TempDir& d) { writeData(d, "\xEF\xBB\xBF"); }, hello, noError,
     0},

    // A FIFO in place of the data file, as a pipe into standard input (a link to /dev/stdin)
    // gives it: nothing read can be handed back, so a partial byte-order mark must stay the
    // start of the first line, as it does in a regular file.
    {"fifoWithTheFirstByteOfAMarkOnly", [](const TempDir& d) { fifoData(d, {"\xEF"}, dataFile); },
     hello, noError, 0},
    {"fifoWithTwoBytesOfAMarkOnly", [](const TempDir& d) { fifoData(d, {"\xEF\xBB"}, dataFile); },
     hello, noError, 0},
    {"fifoWithAPartialMarkArrivingInPieces",
     [](const TempDir& d) {
         fifoData(d, {"\xEF", "\xBB 7 7\n5 5\n"}, dataFile);
     },
     "Van, spedig: 5\nHello world!\n", noError, 0},
    {"linkToStandardInputFedByAPipeWithAPartialMarkInPieces",
     [](const TempDir& d) {
         fifoData(d, {"\xEF", "\xBB 7 7\n5 5\n"}, stdinFile);
         linkData(d, "/dev/stdin");
     },
     "Van, spedig: 5\nHello world!\n", noError, 0},
    {"symbolicLinkToAFifoWithAPartialMarkThenALineFeed",
     [](const TempDir& d) {
         fifoData(d, {"\xEF\xBB", "\n4 4\n"}, "pipe");
         linkData(d, "pipe");
     },
     "Van, spedig: 4\nHello world!\n", noError, 0},

    // A data file that cannot be opened or read: one line naming it and the system's reason.
    {"missingDataFile", [](const TempDir&) {}, "",
     "first-repeat: cannot open adatok.txt: No such file or directory\n", 1},
    // Opening a directory succeeds; reading it fails, and that must not look like an empty file.
    {"directoryInPlaceOfTheDataFile",
     [](const TempDir& d) { std::filesystem::create_directory(d.path() / dataFile); }, "",
     "first-repeat: cannot read adatok.txt: Is a directory\n", 1},

    // Links in place of the data file are followed like any program follows them.
    {"symbolicLinkToADataFile",
     [](const TempDir& d) { linkData(d, d.write("data.txt", "6 1 6\n")); },
     "Van, spedig: 6\nHello world!\n", noError, 0},
    {"chainOfRelativeSymbolicLinks",
     [](const TempDir& d) {
         (void)d.write("data.txt", "1 2 2\n");
         std::filesystem::create_symlink("data.txt", d.path() / "middle.txt");
         linkData(d, "middle.txt");
     },
     "Van, spedig: 2\nHello world!\n", noError, 0},
    {"symbolicLinkToDevNull", [](const TempDir& d) { linkData(d, "/dev/null"); }, hello, noError,
     0},
    {"danglingSymbolicLink", [](const TempDir& d) { linkData(d, d.path() / "absent.txt"); }, "",
     "first-repeat: cannot open adatok.txt: No such file or directory\n", 1},
    {"symbolicLinkToItself", [](const TempDir& d) { linkData(d, dataFile); }, "",
     "first-repeat: cannot open adatok.txt: Too many levels of symbolic links\n", 1},
    {"symbolicLinkToADirectory", [](const TempDir& d) { linkData(d, d.path()); }, "",
     "first-repeat: cannot read adatok.txt: Is a directory\n", 1},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(hostileCases),
                         enumproc::testing::ByLabel{});

} // namespace
