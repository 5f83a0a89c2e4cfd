# CPack's per-generator settings (CPACK_PROJECT_CONFIG_FILE), read by cpack for each generator.
# Each Debian package's description starts with its own synopsis line
# (CPACK_DEBIAN_<COMPONENT>_DESCRIPTION); without this, CPack would put the project's summary
# above it as the synopsis of both packages.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
endif()
