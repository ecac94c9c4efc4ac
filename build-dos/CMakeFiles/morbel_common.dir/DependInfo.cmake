
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/dosview/src/platform/common/blocks.cc" "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.obj" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.obj.d"
  "/work/wt/dosview/src/platform/common/cp437.cc" "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.obj" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.obj.d"
  "/work/wt/dosview/src/platform/common/key_decoder.cc" "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.obj" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.obj.d"
  "/work/wt/dosview/src/platform/common/short_names.cc" "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.obj" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.obj.d"
  "/work/wt/dosview/src/platform/common/time_zone.cc" "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.obj" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.obj.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
