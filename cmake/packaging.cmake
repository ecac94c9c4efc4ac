# Installation and the Debian package.
#
#   cmake --install build [--prefix DIR]     the program, its manual page and its documents
#   cpack --config build/CPackConfig.cmake   build/morbel_<version>_<arch>.deb
#
# The package takes its dependencies from the binary (dpkg-shlibdeps, from dpkg-dev, and file).
include(GNUInstallDirs)

set(MORBEL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/morbel)

install(TARGETS morbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page goes in compressed when gzip is at hand (-n: no name or time stamp, so the
# package is the same from build to build).
find_program(MORBEL_GZIP gzip)
set(MORBEL_MANPAGE ${PROJECT_SOURCE_DIR}/docs/morbel.1)
if(MORBEL_GZIP)
  set(MORBEL_MANPAGE_COPY ${PROJECT_BINARY_DIR}/man/morbel.1)
  add_custom_command(
    OUTPUT ${MORBEL_MANPAGE_COPY}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${MORBEL_MANPAGE} ${MORBEL_MANPAGE_COPY}
    COMMAND ${MORBEL_GZIP} -9nf ${MORBEL_MANPAGE_COPY}
    DEPENDS ${MORBEL_MANPAGE}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(morbel_manpage ALL DEPENDS ${MORBEL_MANPAGE_COPY}.gz)
  install(FILES ${MORBEL_MANPAGE_COPY}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${MORBEL_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES README.md docs/copyright DESTINATION ${MORBEL_DOC_DIR})
# The README links to the description of the DOS view.
install(FILES docs/dos-view.md DESTINATION ${MORBEL_DOC_DIR}/docs OPTIONAL)
install(FILES examples/MORBEL.TAG examples/taglines.txt examples/MSGTMP examples/msginf
        DESTINATION ${MORBEL_DOC_DIR}/examples)

# ---- CPack: the Debian package ------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morbel)
set(CPACK_PACKAGE_VENDOR "the morbel developers")
set(CPACK_PACKAGE_CONTACT "morbel developers <dev@morbel.invalid>")
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH 0)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "random, personalised taglines for mail and news messages")
set(CPACK_PACKAGE_INSTALL_DIRECTORY morbel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "morbel developers <dev@morbel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
morbel appends one tagline, chosen at random from its tagline database
MORBEL.TAG, as the new last line of a message file, with the name of the
person writing filled in from the file msginf. It also imports taglines
from a text file into the database and exports them to one.

This is version 1.30 of the DOS program, with the same command line,
screens, prompts and database format. On Linux it sees the host's files
as DOS drives (C: is / unless MORBEL_DRIVE_A to MORBEL_DRIVE_Z say
otherwise) and takes host paths as arguments, so a mail or news editor
such as mutt or neomutt can add a tagline to each message it writes.

The package holds the program, its manual page and a sample tagline
database with 176 taglines.]=])

include(CPack)
