# Packages of the install tree: cpack -G "TGZ;DEB" in the build directory. Included only when
# this is the top-level project, so that it never takes over an embedding project's CPack.
set(ENUMPROC_PACKAGE_CONTACT "enumproc developers <enumproc@example.org>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME enumproc)
set(CPACK_PACKAGE_VENDOR "enumproc developers")
set(CPACK_PACKAGE_CONTACT "${ENUMPROC_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Enumerator and algorithm pattern templates, and first-repeat")
set(CPACK_PACKAGE_DESCRIPTION
    "The header-only C++20 library enumproc (enumerators and the linear search and summation \
patterns over one processing loop) with its CMake package, and the first-repeat program.")
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The .deb's copyright file and gzipped manual pages, made from the install tree.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake")
set(CPACK_ENUMPROC_DOCDIR "${ENUMPROC_INSTALL_DOCDIR}")
set(CPACK_ENUMPROC_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
if(ENUMPROC_BUILD_PROGRAM)
    # The program is built for this machine, and so is the package: CPack names the machine's
    # architecture itself when none is set. The C and C++ runtime the program links become
    # package dependencies; CPack needs both tools for that (dpkg-dev and file on Debian).
    find_program(ENUMPROC_DPKG_SHLIBDEPS dpkg-shlibdeps)
    find_program(ENUMPROC_FILE file)
    if(ENUMPROC_DPKG_SHLIBDEPS AND ENUMPROC_FILE)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
else()
    # Headers and CMake files only: one package for every architecture.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE all)
endif()

include(CPack)
