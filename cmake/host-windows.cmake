# The Windows host: MORBEL.EXE for the Windows console, its unit tests and black-box tests (run
# under Wine, tests/windows/), and a zip of what a user installs. Configured through
# cmake/windows-toolchain.cmake (the windows preset).
set(MORBEL_HOST_FLAGS ${MORBEL_WARNINGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics)
# Windows 7 and later: the console and file functions the host calls.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)

if(TARGET morbel_common)
  target_compile_options(morbel_common PRIVATE ${MORBEL_HOST_FLAGS})
  target_link_libraries(morbel_common PRIVATE morbel_core)
endif()

# The Windows side of the seam, whole into each program (an object library), as on Linux.
morbel_sources(MORBEL_WINDOWS_SOURCES platform/windows)
list(FILTER MORBEL_WINDOWS_SOURCES EXCLUDE REGEX "/main\\.cc$")
add_library(morbel_windows OBJECT ${MORBEL_WINDOWS_SOURCES})
target_link_libraries(morbel_windows PUBLIC morbel_sees_windows)
if(TARGET morbel_common)
  target_link_libraries(morbel_windows PUBLIC morbel_common)
endif()
target_compile_options(morbel_windows PRIVATE ${MORBEL_HOST_FLAGS})

function(morbel_windows_program target)
  target_link_libraries(${target} PRIVATE morbel_windows morbel_core)
endfunction()

# MORBEL.EXE, at the top of the build folder. A console program; everything but the system's
# own DLLs linked in (the toolchain's -static).
add_executable(morbel_exe ${PROJECT_SOURCE_DIR}/src/platform/windows/main.cc)
morbel_windows_program(morbel_exe)
target_compile_options(morbel_exe PRIVATE ${MORBEL_HOST_FLAGS})
set_target_properties(morbel_exe PROPERTIES OUTPUT_NAME MORBEL SUFFIX .EXE
                                            RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# What a user installs, as one zip: MORBEL.EXE, the sample tag file beside it (where the program
# looks for one last), the README as text with CR LF lines and the licence.
set(MORBEL_ZIP ${PROJECT_BINARY_DIR}/morbel-${PROJECT_VERSION}-windows.zip)
add_custom_command(
  OUTPUT ${MORBEL_ZIP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DPROGRAM=$<TARGET_FILE:morbel_exe> -DSTRIP=${CMAKE_STRIP}
          -DSTAGE=${PROJECT_BINARY_DIR}/zip -DZIP=${MORBEL_ZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-zip.cmake
  DEPENDS morbel_exe ${PROJECT_SOURCE_DIR}/cmake/windows-zip.cmake ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/debian/copyright ${PROJECT_SOURCE_DIR}/examples/MORBEL.TAG
  COMMENT "Packing ${MORBEL_ZIP}"
  VERBATIM)
add_custom_target(morbel_zip ALL DEPENDS ${MORBEL_ZIP})

# Optimised across its files in the optimised builds, as the Linux program is
# (cmake/host-linux.cmake): a line of an import passes through the text layer, the record layer
# and the host's blocks, and without it the 64-byte record of each line was built a byte at a
# time out of line, a quarter of an import's time under Wine. The objects stay complete
# ("fat"), so that the tests link them as they are.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  foreach(target morbel_core morbel_windows morbel_common)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
    endif()
  endforeach()
  target_compile_options(morbel_exe PRIVATE -flto=auto)
  target_link_options(morbel_exe PRIVATE -flto=auto)
endif()

if(MORBEL_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
