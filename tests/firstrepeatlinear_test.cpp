// first-repeat-linear where it differs from first-repeat: it reads the data file only up to
// the repeat. (Everything else is first-repeat's own tables, run over this program.)
#include "support/run_program.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using enumproc::testing::Outcome;
using enumproc::testing::runIn;
using enumproc::testing::TempDir;

// A writer that puts bytes into the FIFO adatok.txt and then keeps it open for ten seconds
// without writing more, as a program that produces its output slowly does: a reader that asks
// for more bytes waits until the writer ends. Killed by the destructor if it has not ended.
class StalledWriter {
public:
    StalledWriter(const TempDir& dir, std::string_view bytes)
    {
        const std::string fifo = (dir.path() / "adatok.txt").string();
        if (mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR) != 0) {
            throw std::runtime_error("cannot make the FIFO " + fifo);
        }
        _pid = fork();
        if (_pid < 0) {
            throw std::runtime_error("cannot start the FIFO's writer");
        }
        if (_pid == 0) {
            // Only calls that are safe after fork(): open waits for the reader.
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX call
            const int fd = open(fifo.c_str(), O_WRONLY);
            if (fd < 0 ||
                write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
                _exit(1);
            }
            constexpr timespec stall{10, 0};
            nanosleep(&stall, nullptr);
            _exit(0);
        }
    }
    StalledWriter(const StalledWriter&) = delete;
    StalledWriter& operator=(const StalledWriter&) = delete;
    StalledWriter(StalledWriter&&) = delete;
    StalledWriter& operator=(StalledWriter&&) = delete;
    ~StalledWriter()
    {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
    }

    // True while the writer still holds the FIFO open.
    [[nodiscard]] bool running() const
    {
        int status = 0;
        return waitpid(_pid, &status, WNOHANG) == 0;
    }

private:
    pid_t _pid{-1};
};

// The search stops at the repeat; its loop moves the enumerator once more, onto the number
// after it, and no further. first-repeat, which reads the whole file first, would wait here
// for the writer to finish.
TEST(FirstRepeatLinear, AnswersWithoutReadingPastTheNumberAfterTheRepeat)
{
    const TempDir dir;
    const StalledWriter writer(dir, "3 5 3\n4\n");
    const Outcome o = runIn(dir);
    EXPECT_EQ(o.out, "Van, spedig: 3\nHello world!\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(writer.running()) << "the program waited for the rest of the file";
}

} // namespace
