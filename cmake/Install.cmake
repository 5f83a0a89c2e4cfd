# Install rules of the library: the headers, the CMake package, the pkg-config file and the
# library's documents, all in the install component "library" (the Debian package
# libenumproc-dev). Included when ENUMPROC_INSTALL is on: by default when enumproc is the
# top-level project, and when an embedding project asks for it, for instance because it
# installs and exports targets of its own that link enumproc::enumproc.
include(CMakePackageConfigHelpers)

# The package files describe headers only, nothing built for one architecture, so they go
# under share/ rather than lib/ (which is per architecture on multiarch systems such as
# Debian's lib/x86_64-linux-gnu). find_package searches <prefix>/share/cmake/<name> as well,
# and pkg-config <prefix>/share/pkgconfig.
set(ENUMPROC_INSTALL_CMAKEDIR "${CMAKE_INSTALL_DATADIR}/cmake/enumproc"
    CACHE STRING "Where the CMake package of enumproc goes, relative to the install prefix")
set(ENUMPROC_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_DATADIR}/pkgconfig"
    CACHE STRING "Where enumproc.pc goes, relative to the install prefix")

# The header file set lands in include/enumproc/ (version.hpp with the others), and the
# exported target carries the installed include directory.
install(TARGETS enumproc EXPORT enumprocTargets FILE_SET HEADERS COMPONENT library)
install(TARGETS enumproc_devirtualize EXPORT enumprocTargets COMPONENT library)
install(EXPORT enumprocTargets
    NAMESPACE enumproc::
    DESTINATION "${ENUMPROC_INSTALL_CMAKEDIR}"
    COMPONENT library)

configure_package_config_file(
    "${CMAKE_CURRENT_LIST_DIR}/enumprocConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/enumprocConfig.cmake"
    INSTALL_DESTINATION "${ENUMPROC_INSTALL_CMAKEDIR}")
# A caller asking for 1.x gets any 1.y.z at least as new; a header-only package fits every
# architecture, so a 32-bit consumer may take the same install as a 64-bit one.
write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/enumprocConfigVersion.cmake"
    VERSION "${PROJECT_VERSION}"
    COMPATIBILITY SameMajorVersion
    ARCH_INDEPENDENT)
install(FILES
        "${PROJECT_BINARY_DIR}/enumprocConfig.cmake"
        "${PROJECT_BINARY_DIR}/enumprocConfigVersion.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/enumprocDevirtualize.cmake"
    DESTINATION "${ENUMPROC_INSTALL_CMAKEDIR}"
    COMPONENT library)

# enumproc.pc, for builds without CMake: the include directory and the C++20 flag. Its prefix
# is found from where the file lies (pkg-config's ${pcfiledir}), so the same file serves any
# install prefix: cmake --install --prefix, the Debian package's /usr, a copied tree.
if(IS_ABSOLUTE "${ENUMPROC_INSTALL_PKGCONFIGDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    message(FATAL_ERROR "enumproc.pc: ENUMPROC_INSTALL_PKGCONFIGDIR and "
                        "CMAKE_INSTALL_INCLUDEDIR must be relative to the install prefix")
endif()
file(RELATIVE_PATH ENUMPROC_PC_TO_PREFIX "/prefix/${ENUMPROC_INSTALL_PKGCONFIGDIR}" /prefix)
string(REGEX REPLACE "/$" "" ENUMPROC_PC_TO_PREFIX "${ENUMPROC_PC_TO_PREFIX}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/enumproc.pc.in" "${PROJECT_BINARY_DIR}/enumproc.pc"
    @ONLY)
# enumproc-devirtualize.pc: enumproc's flags and, for clang++, those of enumproc::devirtualize.
list(JOIN ENUMPROC_DEVIRTUALIZE_OPTIONS " " ENUMPROC_DEVIRTUALIZE_CFLAGS)
configure_file("${CMAKE_CURRENT_LIST_DIR}/enumproc-devirtualize.pc.in"
    "${PROJECT_BINARY_DIR}/enumproc-devirtualize.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/enumproc.pc" "${PROJECT_BINARY_DIR}/enumproc-devirtualize.pc"
    DESTINATION "${ENUMPROC_INSTALL_PKGCONFIGDIR}"
    COMPONENT library)

# The licence goes wherever the headers go: the MIT terms ask for it in every copy. The
# directory is named here, not taken from CMAKE_INSTALL_DOCDIR, which is an embedding
# project's own doc directory when it included GNUInstallDirs first. With the licence, the
# library's documents: the user's guide, the reference and the worked examples.
set(ENUMPROC_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/enumproc")
install(FILES
        "${PROJECT_SOURCE_DIR}/LICENSE"
        "${PROJECT_SOURCE_DIR}/README.md"
        "${PROJECT_SOURCE_DIR}/docs/library.md"
        "${PROJECT_SOURCE_DIR}/docs/examples.md"
    DESTINATION "${ENUMPROC_INSTALL_DOCDIR}"
    COMPONENT library)
