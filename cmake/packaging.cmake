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
# The documents the README links to, beside it as the links expect (docs/NAME.md).
file(GLOB MORBEL_DOCUMENTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${MORBEL_DOCUMENTS} DESTINATION ${MORBEL_DOC_DIR}/docs)
install(FILES examples/MORBEL.TAG examples/taglines.txt examples/MSGTMP examples/msginf
        DESTINATION ${MORBEL_DOC_DIR}/examples)
# The sample tag file where the program looks after PATH (share/morbel in the data directories
# of the XDG convention, /usr/local/share and /usr/share by default), so that it works at once.
install(FILES examples/MORBEL.TAG DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/morbel)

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

The package holds the program, its manual page, its documents and a
sample tagline database with 176 taglines, installed where the program
finds it, so that it works at once; a database of your own goes in
~/.local/share/morbel.]=])

include(CPack)
