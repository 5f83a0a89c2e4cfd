// The version of enumproc these headers belong to. It must agree with project(VERSION) in
// CMakeLists.txt, which checks it when the project is configured: change both together.
#pragma once

// Macros, not constants: a user's code tests them in #if, before any C++ is compiled.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define ENUMPROC_VERSION_MAJOR 2
#define ENUMPROC_VERSION_MINOR 0
#define ENUMPROC_VERSION_PATCH 0
// "MAJOR.MINOR.PATCH", for messages and --version output.
#define ENUMPROC_VERSION_STRING "2.0.0"
// NOLINTEND(cppcoreguidelines-macro-usage)
