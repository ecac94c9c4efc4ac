# The Linux host: the program morbel, its tests, its package; or, with MORBEL_FUZZ, the fuzz
# targets over the same core and host. The instrumentation of both is set up before the core
# (cmake/instrumentation.cmake).
# The program has one thread: its local statics need no guard (and no guard from the C++ library).
set(MORBEL_HOST_FLAGS ${MORBEL_WARNINGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics)

if(TARGET morbel_common)
  target_compile_options(morbel_common PRIVATE ${MORBEL_HOST_FLAGS})
endif()

# The Linux side of the seam. Its objects go into each program whole (an object library): the
# core calls the seam, and a program's main calls the core, so every program takes its host
# and then the core's library, with no order to keep between them.
morbel_sources(MORBEL_LINUX_SOURCES platform/linux)
list(FILTER MORBEL_LINUX_SOURCES EXCLUDE REGEX "/main\\.cc$")
add_library(morbel_linux OBJECT ${MORBEL_LINUX_SOURCES})
target_link_libraries(morbel_linux PUBLIC morbel_sees_linux)
if(TARGET morbel_common)
  target_link_libraries(morbel_linux PUBLIC morbel_common)
endif()
target_compile_options(morbel_linux PRIVATE ${MORBEL_HOST_FLAGS})
if(MORBEL_FUZZ)
  foreach(target morbel_core morbel_linux morbel_common)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
  add_subdirectory(tests/fuzz)
  return()
endif()

# With the sanitizers, every program of the build carries their options (the black-box tests
# start the programs with environments of their own).
if(MORBEL_SANITIZE)
  enable_language(C)
  add_library(morbel_sanitizer_options OBJECT tests/sanitizer_options.c)
endif()
# A program of this build: the Linux host and the core.
function(morbel_linux_program target)
  target_link_libraries(${target} PRIVATE morbel_linux morbel_core)
  if(MORBEL_SANITIZE)
    target_link_libraries(${target} PRIVATE morbel_sanitizer_options)
  endif()
endfunction()

# The program proper: main, the host and the core. It links the C library dynamically, as the
# system's programs do, so that a fix to the C library reaches it with the library; with
# MORBEL_STATIC (for a build outside a distribution, never with the sanitizers) the C library
# is linked in, as a static PIE.
add_executable(morbel ${PROJECT_SOURCE_DIR}/src/platform/linux/main.cc)
morbel_linux_program(morbel)
target_compile_options(morbel PRIVATE ${MORBEL_HOST_FLAGS})
if(MORBEL_STATIC AND NOT MORBEL_SANITIZE)
  target_link_options(morbel PRIVATE -static-pie)
endif()
# The program needs nothing of the C++ runtime (no heap, no exceptions, no library strings), so
# it is linked as a C program: the runtime is not linked at all, its start-up work (the
# exception pool, its relocations) is not done, and a reference to it fails the link. With the
# sanitizers, their runtimes bring needs of their own and the C++ driver links it.
if(NOT MORBEL_SANITIZE)
  enable_language(C)
  set_target_properties(morbel PROPERTIES LINKER_LANGUAGE C)
endif()
# The C library's functions (of a dynamic link) are bound as the program starts, one look-up
# each, rather than on each first call through the lazy binder; the table they are bound in is
# then read-only (relro). Bound lazily, an insertion runs fewer instructions but takes no less
# time (docs/performance.md, "Linking").
target_link_options(morbel PRIVATE -Wl,-z,relro -Wl,-z,now)
set_target_properties(morbel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(MORBEL_PROGRAMS morbel)

# The program is optimised across its files (link-time optimisation) in the optimised builds:
# a line of an import or export passes through the text layer, the record layer and the host's
# blocks, and calls between them cost as much as the work. The objects stay complete as well
# ("fat"), so that the tests link them as they are and the link checks read their symbols.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MORBEL_SANITIZE
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  foreach(target morbel_core morbel_linux morbel_common ${MORBEL_PROGRAMS})
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
    endif()
  endforeach()
  foreach(program ${MORBEL_PROGRAMS})
    target_link_options(${program} PRIVATE -flto=auto)
  endforeach()
endif()

# The run's small variables lie together, on the few pages a short run touches: on x86-64 each
# object above 4 KiB (the cells of the screen, the blocks, the buffers of the environment) goes
# to the large data sections, after them. A page a run touches first costs a page fault, and an
# insertion touches few pages besides.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  foreach(target morbel_core morbel_linux morbel_common ${MORBEL_PROGRAMS})
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -mcmodel=medium -mlarge-data-threshold=4096)
    endif()
  endforeach()
  foreach(program ${MORBEL_PROGRAMS})
    target_link_options(${program} PRIVATE -mcmodel=medium -mlarge-data-threshold=4096)
  endforeach()
endif()

if(MORBEL_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

# Installation and the Debian package.
include(cmake/packaging.cmake)
