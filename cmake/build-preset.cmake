# Configures and builds a preset of CMakePresets.json, or runs its tests, for the tests of the
# default build that use another build of the project (the DOS program, the sanitizer build,
# the fuzz targets):
#   cmake -DPRESET=NAME -P cmake/build-preset.cmake           configure and build
#   cmake -DPRESET=NAME -DTEST=ON -P cmake/build-preset.cmake  run the preset's tests
# Both run MORBEL_JOBS jobs at once (default: one for each processor).
cmake_minimum_required(VERSION 3.25)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(jobs $ENV{MORBEL_JOBS})
if(NOT jobs)
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${source} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "${shown} failed (${status})")
  endif()
endfunction()

if(TEST)
  run(${CMAKE_CTEST_COMMAND} --preset ${PRESET} --parallel ${jobs})
else()
  run(${CMAKE_COMMAND} --preset ${PRESET})
  run(${CMAKE_COMMAND} --build --preset ${PRESET} --parallel ${jobs})
endif()
