// Runs the first-repeat executable as a user would: in a directory of the test's choosing,
// with standard output, standard error and the exit status captured.
#pragma once

#include "tempdir.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace enumproc::testing {

// The name that the program under test starts its error lines with. The first-repeat tables
// also run first-repeat-linear, which must print the same lines under its own name: it is
// given as FIRST_REPEAT_NAME, and runIn reports its lines as first-repeat's.
#ifdef FIRST_REPEAT_NAME
inline constexpr std::string_view programName = FIRST_REPEAT_NAME;
#else
inline constexpr std::string_view programName = "first-repeat";
#endif

// Shell words put before the program, such as a valgrind command line: the environment's
// FIRST_REPEAT_LAUNCHER, so that one test binary runs its table directly or under a launcher
// (tests/CMakeLists.txt registers it both ways). Empty when unset.
inline std::string programLauncher()
{
    const char* launcher = std::getenv("FIRST_REPEAT_LAUNCHER");
    return launcher == nullptr ? std::string() : std::string(launcher);
}

// The error output of the program under test as first-repeat's: its name at the start of the
// line, if it is another program, replaced by first-repeat's, so that one table holds both.
inline std::string asFirstRepeats(std::string err)
{
    constexpr std::string_view tablesName = "first-repeat";
    if (programName != tablesName && err.starts_with(std::string(programName) + ':')) {
        err.replace(0, programName.size(), tablesName);
    }
    return err;
}

struct Outcome {
    std::string out;
    std::string err;
    // The exit status, or -1 when the program did not exit normally (a signal, say).
    int status;
};

inline std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Single-quotes a path for the shell; the test's own paths hold no quote.
inline std::string quoted(const std::string& path)
{
    std::string q(1, '\'');
    q.append(path).push_back('\'');
    return q;
}

// The shell words that start the program: prefix (shell words of the test's own), then the
// launcher.
inline std::string programCommand(const std::string& prefix = {})
{
    std::string command = prefix;
    if (!command.empty()) {
        command.push_back(' ');
    }
    command.append(programLauncher());
    if (!command.empty()) {
        command.push_back(' ');
    }
    return command.append(quoted(FIRST_REPEAT_PATH));
}

// Runs the program in dir, with the given shell words as arguments; stdout goes to outTarget
// unless that is empty. Standard input is /dev/null, or, when input names a file in dir (a
// FIFO, say), that file's bytes through a pipe, as a shell pipeline gives them: the program
// may then open /dev/stdin again without waiting for a writer. prefix, if given, are shell
// words that start the program (see permissionsBindingPrefix).
inline Outcome runIn(const TempDir& dir, const std::string& outTarget = {},
                     const std::string& arguments = {}, const std::string& input = {},
                     const std::string& prefix = {})
{
    const auto out = dir.path() / ".stdout";
    const auto err = dir.path() / ".stderr";
    std::string command = "cd ";
    command.append(quoted(dir.path().string())).append(" && ");
    if (!input.empty()) {
        command.append("cat ").append(quoted(input)).append(" | ");
    }
    command.append(programCommand(prefix))
        .append(arguments.empty() ? "" : " " + arguments)
        .append(" >")
        .append(outTarget.empty() ? quoted(out.string()) : outTarget)
        .append(" 2>")
        .append(quoted(err.string()))
        .append(input.empty() ? " </dev/null" : "");
    const int raw = std::system(command.c_str());
    Outcome o{outTarget.empty() ? slurp(out) : std::string(), asFirstRepeats(slurp(err)), -1};
    if (WIFEXITED(raw)) {
        o.status = WEXITSTATUS(raw);
    }
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return o;
}

// The shell words under which a file's permission bits bind the program: none for a user
// other than root, who obeys them anyway; for root (as CI runs), setpriv taking the two
// capabilities that let root read any file (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) out of the
// bounding set, so that the program starts without them and the owner's bits (none) decide.
// Empty optional when root cannot drop them here: no setpriv, or no right to change the
// bounding set.
inline std::optional<std::string> permissionsBindingPrefix()
{
    if (geteuid() != 0) {
        return std::string();
    }
    std::string prefix = "setpriv --bounding-set -dac_override,-dac_read_search";
    if (std::system((prefix + " true >/dev/null 2>&1").c_str()) != 0) {
        return std::nullopt;
    }
    return prefix;
}

} // namespace enumproc::testing
