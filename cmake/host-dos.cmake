# MORBEL.COM: the core on the DOS side of the seam, with the start-up code, the block functions
# and the interrupt handlers of its own; and the test-only tools SCRDUMP.COM and PUTKEYS.COM. The
# compiler's flags and the link come from cmake/dos-toolchain.cmake. Every program is written to
# the top of the build folder as NAME.COM, with NAME.ELF and NAME.MAP beside it for debugging.
enable_language(ASM)

# No flags of a build type: the toolchain's are the whole set.
foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${config} "")
  set(CMAKE_ASM_FLAGS_${config} "")
endforeach()

set(MORBEL_DOS_DIR ${PROJECT_SOURCE_DIR}/src/platform/dos)
# Each C++ object's stack use goes into a .su file beside it.
set(MORBEL_DOS_CXX_FLAGS $<$<COMPILE_LANGUAGE:CXX>:${MORBEL_WARNINGS} -fstack-usage>)
target_compile_options(morbel_core PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fstack-usage>)
if(TARGET morbel_common)
  target_compile_options(morbel_common PRIVATE ${MORBEL_DOS_CXX_FLAGS})
endif()

# The start-up code and the block functions the compiler calls, shared with the tools.
set(MORBEL_DOS_RUNTIME ${MORBEL_DOS_DIR}/start.S ${MORBEL_DOS_DIR}/memory.cc)
add_library(morbel_dos_runtime OBJECT ${MORBEL_DOS_RUNTIME})
# The DOS side of the seam: every other source of the folder.
file(GLOB MORBEL_DOS_SOURCES CONFIGURE_DEPENDS ${MORBEL_DOS_DIR}/*.S ${MORBEL_DOS_DIR}/*.cc)
list(FILTER MORBEL_DOS_SOURCES EXCLUDE REGEX "_test\\.cc$")
list(REMOVE_ITEM MORBEL_DOS_SOURCES ${MORBEL_DOS_RUNTIME})
add_library(morbel_dos OBJECT ${MORBEL_DOS_SOURCES})
foreach(target morbel_dos_runtime morbel_dos)
  target_link_libraries(${target} PRIVATE morbel_sees_dos)
  target_compile_options(${target} PRIVATE ${MORBEL_DOS_CXX_FLAGS})
endforeach()

# A .COM program from the runtime and the given object libraries, in this order.
function(morbel_com name)
  set(objects $<TARGET_OBJECTS:morbel_dos_runtime>)
  foreach(library ${ARGN})
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()
  add_executable(${name}_com ${objects})
  set_target_properties(${name}_com PROPERTIES
    OUTPUT_NAME ${name}
    SUFFIX .ELF
    LINKER_LANGUAGE CXX
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
    LINK_DEPENDS ${MORBEL_DOS_LINKER_SCRIPT}
    ADDITIONAL_CLEAN_FILES "${PROJECT_BINARY_DIR}/${name}.COM;${PROJECT_BINARY_DIR}/${name}.MAP")
endfunction()

morbel_com(MORBEL morbel_dos morbel_core)
if(TARGET morbel_common)
  target_link_libraries(MORBEL_com PRIVATE morbel_common)
endif()

if(MORBEL_DOS_TEST_TOOLS)
  foreach(tool scrdump putkeys)
    add_library(morbel_dos_${tool} OBJECT ${PROJECT_SOURCE_DIR}/tests/dos/${tool}.cc)
    target_link_libraries(morbel_dos_${tool} PRIVATE morbel_sees_dos)
    target_compile_options(morbel_dos_${tool} PRIVATE ${MORBEL_WARNINGS})
    string(TOUPPER ${tool} name)
    morbel_com(${name} morbel_dos_${tool})
  endforeach()
endif()
