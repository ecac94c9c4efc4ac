# Installation: the program, its manual page, its documents and the sample tag file.
#
#   cmake --install build [--prefix DIR]
#
# The Debian package (debian/, dpkg-buildpackage -b) installs the same through this.
include(GNUInstallDirs)

set(MORBEL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/morbel)

install(TARGETS morbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/morbel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence, in Debian's machine-readable form.
install(FILES README.md debian/copyright DESTINATION ${MORBEL_DOC_DIR})
# The documents the README links to, beside it as the links expect (docs/NAME.md).
file(GLOB MORBEL_DOCUMENTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${MORBEL_DOCUMENTS} DESTINATION ${MORBEL_DOC_DIR}/docs)
install(FILES examples/MORBEL.TAG examples/taglines.txt examples/MSGTMP examples/msginf
        DESTINATION ${MORBEL_DOC_DIR}/examples)
# The sample tag file where the program looks after PATH (share/morbel in the data directories
# of the XDG convention, /usr/local/share and /usr/share by default), so that it works at once.
install(FILES examples/MORBEL.TAG DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/morbel)
