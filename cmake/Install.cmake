# Install rules and the CMake package of the library. They are always present, also when
# this project is embedded, so that an embedding project can install and export targets of
# its own that link enumproc::enumproc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The package files describe headers only, nothing built for one architecture, so they go
# under share/ rather than lib/ (which is per architecture on multiarch systems such as
# Debian's lib/x86_64-linux-gnu). find_package searches <prefix>/share/cmake/<name> as well.
set(ENUMPROC_INSTALL_CMAKEDIR "${CMAKE_INSTALL_DATADIR}/cmake/enumproc"
    CACHE STRING "Where the CMake package of enumproc goes, relative to the install prefix")

# The header file set lands in include/enumproc/, and the exported target carries the
# installed include directory.
install(TARGETS enumproc EXPORT enumprocTargets FILE_SET HEADERS)
install(TARGETS enumproc_devirtualize EXPORT enumprocTargets)
install(EXPORT enumprocTargets
    NAMESPACE enumproc::
    DESTINATION "${ENUMPROC_INSTALL_CMAKEDIR}")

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
    DESTINATION "${ENUMPROC_INSTALL_CMAKEDIR}")

# The licence goes wherever the headers go: the MIT terms ask for it in every copy. The
# directory is named here, not taken from CMAKE_INSTALL_DOCDIR, which is an embedding
# project's own doc directory when it included GNUInstallDirs first.
set(ENUMPROC_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/enumproc")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${ENUMPROC_INSTALL_DOCDIR}")
