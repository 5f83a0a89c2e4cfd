// items() and RangeEnumerator, now apart; kept so that existing includes compile.
#pragma once

#include "enumproc/enumeratorview.hpp"
#include "enumproc/rangeenumerator.hpp"
