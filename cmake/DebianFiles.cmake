# A CPack pre-build script (CPACK_PRE_BUILD_SCRIPTS): gives each .deb the files that Debian
# packages carry, in its staging tree after the install and before the package is made. Other
# generators keep the install tree as it is (the TGZ ships LICENSE and the plain man page).
# The DEB generator stages one tree per component, <temporary directory>/<component>/; in each:
#   - the document directory share/doc/<name>/ renamed after the package that holds it
#     (Debian looks for usr/share/doc/<package>/copyright);
#   - the licence in it as copyright, in Debian's machine-readable format, in place of LICENSE;
#   - every manual page gzipped (gzip -9n: no name or time stamp, so the bytes are reproducible).
# Packaging.cmake passes the install directories as CPACK_ENUMPROC_DOCDIR (the parent of the
# document directories) and CPACK_ENUMPROC_MANDIR, relative to the packaging prefix.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

find_program(gzip_program gzip)

# The copyright file of the package named package, from the LICENSE of docdir.
function(write_copyright docdir package)
    # LICENSE: a title line, the copyright line, then the licence text.
    if(NOT EXISTS "${docdir}/LICENSE")
        message(FATAL_ERROR "DebianFiles.cmake: no LICENSE in ${docdir}")
    endif()
    file(READ "${docdir}/LICENSE" licence)
    if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]*)\n(.*)$")
        message(FATAL_ERROR "DebianFiles.cmake: no copyright line in LICENSE")
    endif()
    set(holders "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" text)
    # In a field's continuation lines an empty line is written " ." and every line starts with
    # a space.
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    file(WRITE "${docdir}/copyright"
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: ${CPACK_PACKAGE_NAME}\n"
        "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
        "\n"
        "Files: *\n"
        "Copyright: ${holders}\n"
        "License: Expat\n"
        " ${text}\n")
    file(REMOVE "${docdir}/LICENSE")
endfunction()

function(gzip_pages mandir)
    file(GLOB pages "${mandir}/man[1-9]/*.[1-9]")
    foreach(page IN LISTS pages)
        if(gzip_program)
            execute_process(COMMAND "${gzip_program}" -9n "${page}" RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "DebianFiles.cmake: gzip ${page} failed (${status})")
            endif()
        else()
            # libarchive keeps the page's time stamp in the header, but the page reads the same.
            file(ARCHIVE_CREATE OUTPUT "${page}.gz" PATHS "${page}" FORMAT raw
                COMPRESSION GZip COMPRESSION_LEVEL 9)
            file(REMOVE "${page}")
        endif()
    endforeach()
endfunction()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER "${component}" upper)
    set(package "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
    set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
    if(NOT package OR NOT IS_DIRECTORY "${root}")
        message(FATAL_ERROR "DebianFiles.cmake: component ${component}: no package name or "
                            "no staging tree ${root}")
    endif()

    # Each component installs its documents into one directory of its own.
    file(GLOB docdirs LIST_DIRECTORIES true "${root}/${CPACK_ENUMPROC_DOCDIR}/*")
    list(LENGTH docdirs count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "DebianFiles.cmake: component ${component}: expected one "
                            "document directory, found [${docdirs}]")
    endif()
    set(docdir "${root}/${CPACK_ENUMPROC_DOCDIR}/${package}")
    if(NOT docdirs STREQUAL docdir)
        file(RENAME "${docdirs}" "${docdir}")
    endif()
    write_copyright("${docdir}" "${package}")
    gzip_pages("${root}/${CPACK_ENUMPROC_MANDIR}")
endforeach()
