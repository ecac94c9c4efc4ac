# The seam's headers (src/platform/*.h) include <stdint.h> and <stddef.h> and nothing else:
# every part includes them, so whatever they included every part would see.
#   cmake -DSOURCE=<src> -P seam_headers.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB headers ${SOURCE}/platform/*.h)
foreach(header ${headers})
  cmake_path(GET header FILENAME name)
  file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*<std(int|def)\\.h>")
      message(SEND_ERROR "FAIL - platform/${name} includes more than <stdint.h> and <stddef.h>: ${line}")
    endif()
  endforeach()
endforeach()
list(LENGTH headers count)
message(STATUS "${count} seam headers checked")
