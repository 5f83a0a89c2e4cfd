// Moved to enumproc/trace/; kept so that existing includes compile.
#pragma once

#include "enumproc/trace/mermaidtrace.hpp"
