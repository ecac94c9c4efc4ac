# One row of the include table: compiled with a part's include tree (TREE), a header of each
# folder the part may include (MAY) is found and compiles, and a header of each folder it may
# not include (MAY_NOT) is not found. A folder is named from src/ (support, platform/linux);
# "platform" is the seam. Its header is the first in byte order, so that the row needs no names
# of files, only of folders.
# With STANDARD_ONLY (a folder), the sources of that folder (not its tests) include of the system
# only the headers of the C and C++ standard libraries: no host's header.
#   cmake -DCXX=<compiler> -DSOURCE=<src> -DPROBE=<includes_header.cc> -DTREE=<tree>
#         -DMAY=<folders> -DMAY_NOT=<folders> [-DSTANDARD_ONLY=<folder>] -P include_rule.cmake
# The folders of MAY and MAY_NOT are separated by commas.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" MAY "${MAY}")
string(REPLACE "," ";" MAY_NOT "${MAY_NOT}")

function(probe folder result output)
  file(GLOB headers RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h)
  list(SORT headers)
  if(NOT headers)
    message(FATAL_ERROR "src/${folder} holds no header to probe")
  endif()
  list(GET headers 0 header)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${TREE} -DMORBEL_PROBED_HEADER="${header}" ${PROBE}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
  set(probed ${header} PARENT_SCOPE)
endfunction()

foreach(folder ${MAY})
  probe(${folder} status out)
  if(status EQUAL 0)
    message(STATUS "ok   - may include ${folder}/ (${probed})")
  else()
    message(SEND_ERROR "FAIL - may include ${folder}/, but ${probed} does not compile:\n${out}")
  endif()
endforeach()
foreach(folder ${MAY_NOT})
  probe(${folder} status out)
  string(REPLACE "." "\\." pattern ${probed})
  if(NOT status EQUAL 0 AND out MATCHES "${pattern}'?:? (No such file or directory|file not found)")
    message(STATUS "ok   - may not include ${folder}/ (${probed} is not found)")
  else()
    message(SEND_ERROR "FAIL - may not include ${folder}/, but ${probed} is found:\n${out}")
  endif()
endforeach()

if(STANDARD_ONLY)
  # The C library's standard headers; those of C++ have no extension.
  set(c_headers assert complex ctype errno fenv float inttypes iso646 limits locale math setjmp
      signal stdalign stdarg stdatomic stdbool stddef stdint stdio stdlib stdnoreturn string
      tgmath threads time uchar wchar wctype)
  file(GLOB sources ${SOURCE}/${STANDARD_ONLY}/*.h ${SOURCE}/${STANDARD_ONLY}/*.cc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cc$")
  set(bad 0)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" name "${line}")
      if(name MATCHES "^[a-z_]+$")
        continue()  # a C++ standard header
      endif()
      if(name MATCHES "^([a-z0-9]+)\\.h$" AND CMAKE_MATCH_1 IN_LIST c_headers)
        continue()
      endif()
      cmake_path(GET source FILENAME file)
      message(SEND_ERROR "FAIL - ${STANDARD_ONLY}/${file} includes <${name}>, no standard header")
      set(bad 1)
    endforeach()
  endforeach()
  if(NOT bad)
    message(STATUS "ok   - ${STANDARD_ONLY}/ includes only standard headers of the system")
  endif()
endif()
