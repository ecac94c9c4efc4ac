
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/wt/dosview/src/platform/dos/handlers.S" "/work/wt/dosview/build-dos/CMakeFiles/morbel_dos.dir/src/platform/dos/handlers.S.obj"
  )
set(CMAKE_ASM_COMPILER_ID "GNU")

# The include file search paths:
set(CMAKE_ASM_TARGET_INCLUDE_PATH
  "include/dos"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/dosview/src/platform/dos/breaks_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/breaks_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/breaks_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/clock_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/clock_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/clock_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/environment_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/environment_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/environment_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/file_services_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/file_services_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/file_services_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/host_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/host_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/host_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/keyboard_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/keyboard_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/keyboard_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/main.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/main.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/main.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/process_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/process_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/process_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/screen_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/screen_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/screen_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/startup_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/startup_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/startup_dos.cc.obj.d"
  "/work/wt/dosview/src/platform/dos/text_convention_dos.cc" "CMakeFiles/morbel_dos.dir/src/platform/dos/text_convention_dos.cc.obj" "gcc" "CMakeFiles/morbel_dos.dir/src/platform/dos/text_convention_dos.cc.obj.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
