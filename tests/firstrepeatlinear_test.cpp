// first-repeat-linear where it differs from first-repeat: it reads the data file only up to
// the repeat; and its hash set on files large enough to grow it many times, against a
// std::unordered_set. (Everything else is first-repeat's own tables, run over this program.)
#include "crafted_keys.hpp"
#include "intset.hpp"
#include "label.hpp"
#include "run_program.hpp"
#include "tempdir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstddef>
#include <ctime>
#include <fcntl.h>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

// Numbers with the repeat given by index (or none), written one to seven a line, and the
// output that first-repeat gives for them, found with a std::unordered_set.
struct SetCase {
    const char* label;
    std::vector<int> (*numbers)();
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

std::string expectedOutput(const std::vector<int>& numbers)
{
    std::unordered_set<int> seen;
    for (const int v : numbers) {
        if (!seen.insert(v).second) {
            return "Van, spedig: " + std::to_string(v) + "\nHello world!\n";
        }
    }
    return "Hello world!\n";
}

std::string asDataFile(const std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += std::to_string(numbers[i]) + (i % 7 == 6 ? "\n" : " ");
    }
    return text;
}

class LinearSet : public ::testing::TestWithParam<SetCase> {};

TEST_P(LinearSet, FindsTheRepeatThatAStandardSetFinds)
{
    const std::vector<int> numbers = GetParam().numbers();
    const TempDir dir;
    (void)dir.write("adatok.txt", asDataFile(numbers));
    const Outcome o = runIn(dir);
    EXPECT_EQ(o.out, expectedOutput(numbers));
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

constexpr int many = 200'000;

// Distinct values that share their low bits (multiples of 2^12), so that a hash of the low
// bits alone would put them all in a few slots.
std::vector<int> sharedLowBits(int count)
{
    std::vector<int> v;
    v.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        v.push_back((k - count / 2) * 4096);
    }
    return v;
}

const SetCase setCases[] = {
    {"manyDistinctNoRepeat", [] { return sharedLowBits(many); }},
    {"manyDistinctThenTheFirstAgain",
     [] {
         auto v = sharedLowBits(many);
         v.push_back(v.front());
         return v;
     }},
    {"zeroIsAValueLikeAnyOther",
     [] {
         auto v = sharedLowBits(many); // holds 0 once
         v.push_back(0);
         return v;
     }},
    {"consecutiveRunThenTheMiddle",
     [] {
         std::vector<int> v;
         for (int k = -many; k < many; ++k) {
             v.push_back(k);
         }
         v.push_back(17);
         return v;
     }},
    {"intLimitsAndTheirNeighbours",
     [] {
         return std::vector<int>{INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, -1,
                                 1,       0,       INT_MAX - 1, INT_MIN};
     }},
    {"randomValues",
     [] {
         std::mt19937 engine(18U);
         std::uniform_int_distribution<int> value(INT_MIN, INT_MAX);
         std::vector<int> v;
         std::unordered_set<int> seen;
         while (v.size() < static_cast<std::size_t>(many)) {
             const int x = value(engine);
             if (seen.insert(x).second) {
                 v.push_back(x);
             }
         }
         v.push_back(v[many / 3]);
         return v;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, LinearSet, ::testing::ValuesIn(setCases),
                         enumproc::testing::ByLabel{});

// The set's hash is seeded afresh for every set, so each run of the program has its own and a
// file cannot be written against it.
TEST(IntSet, EverySetDrawsItsOwnSeed)
{
    const IntSet a;
    const IntSet b;
    const IntSet c;
    EXPECT_NE(a.seed(), b.seed());
    EXPECT_NE(b.seed(), c.seed());
    EXPECT_NE(a.seed(), c.seed());
}

// Numbers that all fall into 64 of the 2^16 slots of the fixed hash the set once had made every
// insert walk the whole crowd (some 2 * 10^8 probes for these 20,000); under the seeded hash
// they cost about one and a half probes each, as random numbers do.
TEST(IntSet, NumbersCraftedAgainstAFixedHashCostAboutOneProbeEach)
{
    const std::vector<int> keys = enumproc::testing::keysCrowdingTheFixedHash(20'000, 16, 64);
    ASSERT_EQ(keys.size(), 20'000U);
    IntSet set;
    for (const int k : keys) {
        ASSERT_TRUE(set.insert(k)) << k;
    }
    EXPECT_LT(set.probes(), 3 * keys.size());
    for (const int k : keys) {
        ASSERT_FALSE(set.insert(k)) << k;
    }
}

} // namespace
