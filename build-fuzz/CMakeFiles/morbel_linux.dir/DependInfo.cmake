
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/dosview/src/platform/linux/blocks_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/blocks_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/blocks_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/breaks_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/breaks_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/breaks_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/clock_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/clock_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/clock_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/data_directories_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/data_directories_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/data_directories_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/dos_errors.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/dos_errors.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/dos_errors.cc.o.d"
  "/work/wt/dosview/src/platform/linux/environment_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/environment_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/environment_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/file_handles_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_handles_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_handles_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/file_io_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_io_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_io_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/file_locks_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_locks_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_locks_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/file_services_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_services_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/file_services_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/host_directory_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/host_directory_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/host_directory_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/keyboard_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/keyboard_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/keyboard_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/locale_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/locale_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/locale_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/process_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/process_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/process_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/screen_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/screen_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/screen_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/startup_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/startup_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/startup_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/system.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/system.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/system.cc.o.d"
  "/work/wt/dosview/src/platform/linux/terminal_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/terminal_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/terminal_linux.cc.o.d"
  "/work/wt/dosview/src/platform/linux/text_convention_linux.cc" "CMakeFiles/morbel_linux.dir/src/platform/linux/text_convention_linux.cc.o" "gcc" "CMakeFiles/morbel_linux.dir/src/platform/linux/text_convention_linux.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
