# Packages of the install tree: cpack -G "TGZ;DEB" in the build directory. Included only when
# this is the top-level project, so that it never takes over an embedding project's CPack.
#   - TGZ: one tarball of the whole install tree, as cmake --install lays it out;
#   - DEB: one package per install component, as Debian splits a library from a program:
#     libenumproc-dev (component "library", architecture all) and first-repeat (component
#     "program", for this machine's architecture).
set(ENUMPROC_PACKAGE_CONTACT "enumproc developers"
    CACHE STRING "Maintainer named in the packages (a name, and an address in <> if any)")

set(CPACK_PACKAGE_NAME enumproc)
set(CPACK_PACKAGE_VENDOR "enumproc developers")
set(CPACK_PACKAGE_CONTACT "${ENUMPROC_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION
    "The header-only C++20 library enumproc (enumerators, and the linear search, summation, \
counting, maximum search and selection patterns over one processing loop) with its CMake \
package and pkg-config file, and the first-repeat program.")
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_STRIP_FILES ON)

# Only the two components go into packages (an install rule without one would fall into
# CPack's "Unspecified").
set(CPACK_COMPONENTS_ALL library)
if(ENUMPROC_BUILD_PROGRAM)
    list(APPEND CPACK_COMPONENTS_ALL program)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)

# The description's first line is the package's synopsis; the rest says what it holds.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libenumproc-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "enumerators and algorithm patterns as C++20 class templates (header-only)
enumproc is a header-only C++20 library of enumerators, objects that walk a
sequence with first(), next(), end() and current() (an interval of integers,
a text file, an input stream, an array, any input range), and of five
algorithm patterns over one processing loop whose steps are virtual hooks:
linear search, summation, counting, maximum search and selection.

This package holds the headers (include/enumproc/, with the single include
enumproc/enumproc.hpp and the version in enumproc/version.hpp), the CMake
package (find_package(enumproc), target enumproc::enumproc), the pkg-config
files enumproc.pc and enumproc-devirtualize.pc (with clang++'s devirtualising
flags), the user's guide, the library reference and the worked examples.")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME first-repeat)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "prints the first number of adatok.txt that repeats an earlier one
first-repeat reads the integers of the file adatok.txt in the current
directory and prints the first element that equals an earlier one. It is
built on the enumproc library's patterns: a linear search whose condition
runs a linear search.

This package holds the program and its manual page.")

# The program is built for this machine, and so is its package: CPack names the machine's
# architecture itself when none is set. The C and C++ runtime the program links become
# package dependencies; CPack needs both tools for that (dpkg-dev and file on Debian).
find_program(ENUMPROC_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ENUMPROC_FILE file)
if(ENUMPROC_DPKG_SHLIBDEPS AND ENUMPROC_FILE)
    set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake")
# The .deb's copyright files and gzipped manual pages, made from each package's staging tree.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake")
set(CPACK_ENUMPROC_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc")
set(CPACK_ENUMPROC_MANDIR "${CMAKE_INSTALL_MANDIR}")

include(CPack)
