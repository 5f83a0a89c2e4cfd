// The whole library in one include: every public header of enumproc. A program that counts,
// searches and reads a file may include this alone; the single headers stay for those who
// want less to compile.
#pragma once

#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/datafileerrors.hpp"
#include "enumproc/datafilereader.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/groupenumerator.hpp"
#include "enumproc/hooktrace.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/mermaidtrace.hpp"
#include "enumproc/parallel.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/ranges.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"
#include "enumproc/tracesink.hpp"
#include "enumproc/tracingenumerator.hpp"
#include "enumproc/version.hpp"
