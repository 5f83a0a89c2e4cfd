// Where a traced run writes its calls: the interface that TracingEnumerator and HookTrace
// report to, and that TextTrace and MermaidTrace implement.
#pragma once

#include <optional>
#include <string>

namespace enumproc {

// Receives every traced call as it starts and as it ends, in the order the run makes them; a
// call made while another is running is nested in it. Who reports: TracingEnumerator for the
// four enumerator operations, HookTrace for run() and the hooks of a procedure.
class TraceSink {
public:
    // Which object a call is made on: the pattern's own part of a procedure (run, init, body,
    // loopCond, and the hooks a pattern fills in itself), the problem class's part (the
    // hooks a pattern leaves to it, overridden or kept at their default), or the enumerator.
    enum class Side { PATTERN, PROBLEM, ENUMERATOR };

    // A call starts: call is its text, such as "body(3)"; returnsValue says whether leave()
    // will bring the value it returns.
    virtual void enter(Side side, std::string call, bool returnsValue) = 0;
    // The call entered last and not yet left ends, with its value (none for a void call, or
    // for a value that has no operator<<).
    virtual void leave(std::optional<std::string> value) = 0;

    virtual ~TraceSink() = default;

protected:
    TraceSink() = default;
    TraceSink(const TraceSink&) = default;
    TraceSink& operator=(const TraceSink&) = default;
    TraceSink(TraceSink&&) = default;
    TraceSink& operator=(TraceSink&&) = default;
};

} // namespace enumproc
