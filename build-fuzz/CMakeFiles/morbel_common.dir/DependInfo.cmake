
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/dosview/src/platform/common/blocks.cc" "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.o.d"
  "/work/wt/dosview/src/platform/common/console_rows.cc" "CMakeFiles/morbel_common.dir/src/platform/common/console_rows.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/console_rows.cc.o.d"
  "/work/wt/dosview/src/platform/common/cp437.cc" "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.o.d"
  "/work/wt/dosview/src/platform/common/dos_view_devices.cc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_devices.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_devices.cc.o.d"
  "/work/wt/dosview/src/platform/common/dos_view_drives.cc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_drives.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_drives.cc.o.d"
  "/work/wt/dosview/src/platform/common/dos_view_names.cc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_names.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_names.cc.o.d"
  "/work/wt/dosview/src/platform/common/dos_view_resolution.cc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_resolution.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_resolution.cc.o.d"
  "/work/wt/dosview/src/platform/common/key_decoder.cc" "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.o.d"
  "/work/wt/dosview/src/platform/common/plain_screen.cc" "CMakeFiles/morbel_common.dir/src/platform/common/plain_screen.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/plain_screen.cc.o.d"
  "/work/wt/dosview/src/platform/common/screen_model.cc" "CMakeFiles/morbel_common.dir/src/platform/common/screen_model.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/screen_model.cc.o.d"
  "/work/wt/dosview/src/platform/common/short_names.cc" "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.o.d"
  "/work/wt/dosview/src/platform/common/terminal_device.cc" "CMakeFiles/morbel_common.dir/src/platform/common/terminal_device.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/terminal_device.cc.o.d"
  "/work/wt/dosview/src/platform/common/terminal_screen.cc" "CMakeFiles/morbel_common.dir/src/platform/common/terminal_screen.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/terminal_screen.cc.o.d"
  "/work/wt/dosview/src/platform/common/time_zone.cc" "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.o" "gcc" "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/dosview/build-fuzz/CMakeFiles/morbel_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
