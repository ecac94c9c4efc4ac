
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/dosview/src/driver/commandline.cc" "CMakeFiles/morbel_core.dir/src/driver/commandline.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/driver/commandline.cc.o.d"
  "/work/wt/dosview/src/driver/startup.cc" "CMakeFiles/morbel_core.dir/src/driver/startup.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/driver/startup.cc.o.d"
  "/work/wt/dosview/src/maintenance/export.cc" "CMakeFiles/morbel_core.dir/src/maintenance/export.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/maintenance/export.cc.o.d"
  "/work/wt/dosview/src/maintenance/import.cc" "CMakeFiles/morbel_core.dir/src/maintenance/import.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/maintenance/import.cc.o.d"
  "/work/wt/dosview/src/maintenance/percent.cc" "CMakeFiles/morbel_core.dir/src/maintenance/percent.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/maintenance/percent.cc.o.d"
  "/work/wt/dosview/src/support/console.cc" "CMakeFiles/morbel_core.dir/src/support/console.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/console.cc.o.d"
  "/work/wt/dosview/src/support/file_handles.cc" "CMakeFiles/morbel_core.dir/src/support/file_handles.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/file_handles.cc.o.d"
  "/work/wt/dosview/src/support/io_failure.cc" "CMakeFiles/morbel_core.dir/src/support/io_failure.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/io_failure.cc.o.d"
  "/work/wt/dosview/src/support/paths.cc" "CMakeFiles/morbel_core.dir/src/support/paths.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/paths.cc.o.d"
  "/work/wt/dosview/src/support/recordfile.cc" "CMakeFiles/morbel_core.dir/src/support/recordfile.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/recordfile.cc.o.d"
  "/work/wt/dosview/src/support/stops.cc" "CMakeFiles/morbel_core.dir/src/support/stops.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/stops.cc.o.d"
  "/work/wt/dosview/src/support/text.cc" "CMakeFiles/morbel_core.dir/src/support/text.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/text.cc.o.d"
  "/work/wt/dosview/src/support/textfile.cc" "CMakeFiles/morbel_core.dir/src/support/textfile.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/textfile.cc.o.d"
  "/work/wt/dosview/src/support/utf8.cc" "CMakeFiles/morbel_core.dir/src/support/utf8.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/support/utf8.cc.o.d"
  "/work/wt/dosview/src/tagline/insertion.cc" "CMakeFiles/morbel_core.dir/src/tagline/insertion.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/tagline/insertion.cc.o.d"
  "/work/wt/dosview/src/tagline/tagfile.cc" "CMakeFiles/morbel_core.dir/src/tagline/tagfile.cc.o" "gcc" "CMakeFiles/morbel_core.dir/src/tagline/tagfile.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
