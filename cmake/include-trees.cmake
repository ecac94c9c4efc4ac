# What each part of the program may include (docs/architecture.md, "Who may include whom"),
# enforced by what it can find. Every part includes by paths from src/ ("support/str.h",
# "platform/screen.h", "platform/linux/system.h"), but none is given src/ itself: each gets a
# folder of its own in the build tree, include/<part>/, that holds links to the folders it may
# include and to each seam header (src/platform/*.h). A path that the part may not include does
# not exist from its folder, so such an include does not compile.
#
#   driver       driver, tagline, maintenance, support and the seam
#   tagline      tagline, support and the seam
#   maintenance  maintenance, tagline, support and the seam
#   support      support and the seam
#   common       the seam and platform/common (host logic that is the same for every host)
#   linux, dos, windows, fake
#                the core, the seam, platform/common and the host's own folder
#   core         the core and the seam: for the tools that read the core whole (cppcheck,
#                clang-tidy); no part is compiled with it
#
# Every folder also holds platform/buffer_sizes.h, a link to the header of the host being built
# (src/platform/<host>/buffer_sizes_<host>.h): the sizes of the core's own buffers, which the core
# needs when it is compiled; and platform/command_set.h (command_set_<host>.h): whether the host
# offers the commands beyond the DOS program's, which decides what the core is built of. The Linux build's in-memory host shares the Linux core and its sizes.
#
# Each core folder's sources are compiled with their folder's tree (morbel_core_include_trees);
# every other part is an interface library morbel_sees_<part> that carries its tree.

file(GLOB MORBEL_SEAM_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.h)
set(MORBEL_CORE_FOLDERS driver tagline maintenance support)

# include/<part>/ with links to the core folders and the platform folders given.
function(morbel_link_tree part)
  cmake_parse_arguments(PARSE_ARGV 1 tree "" "" "CORE;PLATFORM")
  set(root ${PROJECT_BINARY_DIR}/include/${part})
  # Made anew at every configure, so that a header taken out of the seam is gone here too.
  # Removing the links removes no file they point to.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/platform)
  foreach(folder ${tree_CORE})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(header ${MORBEL_SEAM_HEADERS})
    cmake_path(GET header FILENAME name)
    file(CREATE_LINK ${header} ${root}/platform/${name} SYMBOLIC)
  endforeach()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${MORBEL_HOST}/buffer_sizes_${MORBEL_HOST}.h
       ${root}/platform/buffer_sizes.h SYMBOLIC)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${MORBEL_HOST}/command_set_${MORBEL_HOST}.h
       ${root}/platform/command_set.h SYMBOLIC)
  foreach(folder ${tree_PLATFORM})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${folder} ${root}/platform/${folder} SYMBOLIC)
  endforeach()
endfunction()

# A part outside the core: an interface library morbel_sees_<part> with its tree.
function(morbel_part_tree part)
  morbel_link_tree(${part} ${ARGN})
  add_library(morbel_sees_${part} INTERFACE)
  target_include_directories(morbel_sees_${part} INTERFACE ${PROJECT_BINARY_DIR}/include/${part})
endfunction()

# A host: the core, the seam, platform/common and the host folders given.
function(morbel_include_tree part)
  morbel_part_tree(${part} CORE ${MORBEL_CORE_FOLDERS} PLATFORM ${ARGN})
endfunction()

morbel_link_tree(driver CORE driver tagline maintenance support)
morbel_link_tree(tagline CORE tagline support)
morbel_link_tree(maintenance CORE maintenance tagline support)
morbel_link_tree(support CORE support)
morbel_link_tree(core CORE ${MORBEL_CORE_FOLDERS})
morbel_part_tree(common PLATFORM common)
morbel_include_tree(linux linux common)
morbel_include_tree(dos dos common)
morbel_include_tree(windows windows common)
morbel_include_tree(fake fake common)

# Compiles the sources of each core folder with that folder's tree.
function(morbel_core_include_trees)
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${source})
    string(REGEX REPLACE "/.*" "" folder ${relative})
    set_property(SOURCE ${source} APPEND PROPERTY INCLUDE_DIRECTORIES
                 ${PROJECT_BINARY_DIR}/include/${folder})
  endforeach()
endfunction()
