# What each part of the program may include, enforced by what it can find. Every part includes
# by paths from src/ ("support/str.h", "platform/screen.h", "platform/linux/system.h"), but none
# is given src/ itself: each gets a folder of its own in the build tree, include/<part>/, that
# holds links to the core's folders and to each seam header (src/platform/*.h), and to the host
# folders under src/platform/ that the part may use. So the core cannot include a host's header:
# from the core's folder no such path exists.
#
#   core     the core and the seam headers
#   common   the same and platform/common (host logic that is the same for every host)
#   linux, dos, fake
#            the same, platform/common and the host's own folder
#
# Every folder also holds platform/buffer_sizes.h, a link to the header of the host being built
# (src/platform/<host>/buffer_sizes_<host>.h): the sizes of the core's own buffers, which the core
# needs when it is compiled. The Linux build's in-memory host shares the Linux core and its sizes.
#
# Each part is an interface library morbel_sees_<part> that carries its folder.

file(GLOB MORBEL_SEAM_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.h)

function(morbel_include_tree part)
  set(root ${PROJECT_BINARY_DIR}/include/${part})
  # Made anew at every configure, so that a header taken out of the seam is gone here too.
  # Removing the links removes no file they point to.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/platform)
  foreach(folder driver tagline maintenance support)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(header ${MORBEL_SEAM_HEADERS})
    cmake_path(GET header FILENAME name)
    file(CREATE_LINK ${header} ${root}/platform/${name} SYMBOLIC)
  endforeach()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${MORBEL_HOST}/buffer_sizes_${MORBEL_HOST}.h
       ${root}/platform/buffer_sizes.h SYMBOLIC)
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${folder} ${root}/platform/${folder} SYMBOLIC)
  endforeach()
  add_library(morbel_sees_${part} INTERFACE)
  target_include_directories(morbel_sees_${part} INTERFACE ${root})
endfunction()

morbel_include_tree(core)
morbel_include_tree(common common)
morbel_include_tree(linux linux common)
morbel_include_tree(dos dos common)
morbel_include_tree(fake fake common)
