// The tracing family in one include: what a run does, call by call, as text lines or as a
// sequence diagram. enumproc/enumproc.hpp includes it too.
#pragma once

#include "enumproc/trace/hooktrace.hpp"
#include "enumproc/trace/mermaidtrace.hpp"
#include "enumproc/trace/texttrace.hpp"
#include "enumproc/trace/tracecall.hpp"
#include "enumproc/trace/tracesink.hpp"
#include "enumproc/trace/tracingenumerator.hpp"
