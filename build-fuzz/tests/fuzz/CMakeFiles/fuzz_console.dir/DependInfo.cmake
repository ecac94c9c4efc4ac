
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/dosview/tests/fuzz/fuzz_console.cc" "tests/fuzz/CMakeFiles/fuzz_console.dir/fuzz_console.cc.o" "gcc" "tests/fuzz/CMakeFiles/fuzz_console.dir/fuzz_console.cc.o.d"
  "/work/wt/dosview/tests/fuzz/fuzz_support.cc" "tests/fuzz/CMakeFiles/fuzz_console.dir/fuzz_support.cc.o" "gcc" "tests/fuzz/CMakeFiles/fuzz_console.dir/fuzz_support.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/dosview/build-fuzz/CMakeFiles/morbel_core.dir/DependInfo.cmake"
  "/work/wt/dosview/build-fuzz/CMakeFiles/morbel_common.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
