// first-repeat as a user runs it: the real executable in a fresh directory per case, with
// standard output, standard error and the exit status compared exactly.
#include "label.hpp"
#include "run_program.hpp"
#include "tempdir.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using enumproc::testing::Outcome;
using enumproc::testing::runIn;
using enumproc::testing::TempDir;

struct DataCase {
    const char* label;
    std::string bytes;
    const char* expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class DataFiles : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataFiles, PrintTheFirstRepeatedValueThenHelloWorld)
{
    const DataCase& c = GetParam();
    const TempDir dir;
    (void)dir.write("adatok.txt", c.bytes);
    const Outcome o = runIn(dir);
    EXPECT_EQ(o.out, c.expected);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

constexpr const char* hello = "Hello world!\n";

// "15 0\n", distinct numbers up to the 8191 bytes that one read of the file buffer gives, and
// a lone sign after them: the sign arrives in a read of its own, so the reader's buffer beyond
// it still holds "5 0\n" from the first read. It is no item, and 0 is no repeat.
std::string loneSignAfterAFullRead()
{
    std::string bytes = "15 0\n";
    for (int k = 0; k < 1168; ++k) {
        bytes += std::to_string(100000 + k) + "\n";
    }
    bytes += "         \n-";
    return bytes;
}

const DataCase dataCases[] = {
    {"repeatLater", "3 1 4 1 5 9 2 6 5 3\n", "Van, spedig: 1\nHello world!\n"},
    // The order of the repeat decides, not the order of the first occurrence.
    {"repeatOrderBeatsFirstValue", "1 2 2 1\n", "Van, spedig: 2\nHello world!\n"},
    {"negative", "-4 7 -4\n", "Van, spedig: -4\nHello world!\n"},
    {"intLimits", "-2147483648 2147483647 -2147483648\n",
     "Van, spedig: -2147483648\nHello world!\n"},
    {"noRepeat", "1 2 3\n", hello},
    {"single", "42\n", hello},
    {"empty", "", hello},
    {"emptyLinesOnly", "\n\n\n", hello},
    {"splitOverLinesWithEmptyLine", "5\n\n5\n", "Van, spedig: 5\nHello world!\n"},
    {"crlf", "8 9\r\n\r\n9\r\n", "Van, spedig: 9\nHello world!\n"},
    {"byteOrderMark",
     "\xEF\xBB\xBF"
     "4 4\n",
     "Van, spedig: 4\nHello world!\n"},
    // A blank line is no item: it must not repeat the item before it.
    {"trailingBlankLineIsNoItem", "1 2\n   \n", hello},
    {"textEndsItsLine", "7 x 7\n8\n", hello},
    {"loneSignAsTheLastLine", "15 0\n-", hello},
    {"loneSignAfterAFullRead", loneSignAfterAFullRead(), hello},
};

INSTANTIATE_TEST_SUITE_P(Table, DataFiles, ::testing::ValuesIn(dataCases),
                         enumproc::testing::ByLabel{});

// A data file that cannot be opened or read (missing, a directory, a link loop) is a row of
// the hostile-input table, which also runs under valgrind.

// A file without read permission: as root too, with the capabilities that override the
// permission bits dropped (permissionsBindingPrefix), so that the row holds where CI runs.
TEST(FirstRepeat, UnreadableDataFileIsAnOpenError)
{
    const std::optional<std::string> prefix = enumproc::testing::permissionsBindingPrefix();
    if (!prefix) {
        GTEST_SKIP() << "running as root, and setpriv cannot drop CAP_DAC_OVERRIDE and "
                        "CAP_DAC_READ_SEARCH here: root would read the file";
    }
    const TempDir dir;
    const auto file = dir.write("adatok.txt", "1 1\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const Outcome o = runIn(dir, {}, {}, {}, *prefix);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "first-repeat: cannot open adatok.txt: Permission denied\n");
    EXPECT_EQ(o.status, 1);
}

// Standard output on /dev/full: every write fails once it is flushed. With no repeat the only
// line is "Hello world!", so the program must flush it itself before it checks the stream; a
// flush left to the exit would fail unseen and the run would end with status 0.
struct FullOutputCase {
    const char* label;
    std::string bytes;
};

class FullOutputDevice : public ::testing::TestWithParam<FullOutputCase> {};

TEST_P(FullOutputDevice, IsAnErrorNotSuccess)
{
    const TempDir dir;
    (void)dir.write("adatok.txt", GetParam().bytes);
    const Outcome o = runIn(dir, "/dev/full");
    EXPECT_EQ(o.err, "first-repeat: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(o.status, 1);
}

const FullOutputCase fullOutputCases[] = {
    {"repeatLineFailsFirst", "1 1\n"},
    {"noRepeatOnlyHelloWorld", "1 2 3\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, FullOutputDevice, ::testing::ValuesIn(fullOutputCases),
                         enumproc::testing::ByLabel{});

// Standard output a pipe whose reader has gone (`first-repeat | head -c0` once head has
// exited). The program runs in dir with the given SIGPIPE disposition, which it inherits as
// any program does; its standard error goes to a file of dir.
struct ClosedPipeRun {
    int rawStatus;
    std::string err;
};

ClosedPipeRun runIntoAClosedPipe(const TempDir& dir, void (*sigpipe)(int))
{
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    close(fds[0]);
    const auto errFile = dir.path() / ".stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: only calls that are safe after fork(), then the program.
        std::signal(SIGPIPE, sigpipe);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX call
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX call
        const int in = open("/dev/null", O_RDONLY);
        if (err < 0 || in < 0 || chdir(dir.path().c_str()) != 0 || dup2(fds[1], 1) < 0 ||
            dup2(err, 2) < 0 || dup2(in, 0) < 0) {
            _exit(127);
        }
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX call
        execl(FIRST_REPEAT_PATH, FIRST_REPEAT_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    int raw = 0;
    if (pid < 0 || waitpid(pid, &raw, 0) != pid) {
        throw std::runtime_error("cannot run first-repeat");
    }
    return {raw, enumproc::testing::asFirstRepeats(enumproc::testing::slurp(errFile))};
}

// As Unix programs are, it is ended by SIGPIPE: nothing on standard error, and a shell
// reports status 141 (128 + SIGPIPE).
TEST(FirstRepeat, AClosedPipeOnStandardOutputEndsItBySigpipeWithoutAMessage)
{
    const TempDir dir;
    (void)dir.write("adatok.txt", "1 1\n");
    const ClosedPipeRun run = runIntoAClosedPipe(dir, SIG_DFL);
    ASSERT_TRUE(WIFSIGNALED(run.rawStatus)) << "raw status " << run.rawStatus;
    EXPECT_EQ(WTERMSIG(run.rawStatus), SIGPIPE);
    EXPECT_EQ(run.err, "");
}

// Started with SIGPIPE ignored (by a parent that ignores it), the write fails instead, and
// that is a write error like any other.
TEST(FirstRepeat, AClosedPipeWithSigpipeIgnoredIsAWriteError)
{
    const TempDir dir;
    (void)dir.write("adatok.txt", "1 2\n");
    const ClosedPipeRun run = runIntoAClosedPipe(dir, SIG_IGN);
    ASSERT_TRUE(WIFEXITED(run.rawStatus)) << "raw status " << run.rawStatus;
    EXPECT_EQ(WEXITSTATUS(run.rawStatus), 1);
    EXPECT_EQ(run.err, "first-repeat: cannot write to standard output: Broken pipe\n");
}

TEST(FirstRepeat, ArgumentsAreIgnored)
{
    const TempDir dir;
    (void)dir.write("adatok.txt", "2 2\n");
    const Outcome o = runIn(dir, {}, "--help other.txt");
    EXPECT_EQ(o.out, "Van, spedig: 2\nHello world!\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

} // namespace
