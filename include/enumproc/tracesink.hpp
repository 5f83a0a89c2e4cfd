// Moved to enumproc/trace/; kept so that existing includes compile.
#pragma once

#include "enumproc/trace/texttrace.hpp"
#include "enumproc/trace/tracecall.hpp"
#include "enumproc/trace/tracesink.hpp"
