# Packs the Windows zip: MORBEL.EXE, MORBEL.TAG, README.TXT and COPYING.TXT, the texts with
# CR LF lines, as Windows tools show them.
#   cmake -DSOURCE=<source> -DPROGRAM=<MORBEL.EXE> -DSTRIP=<strip> -DSTAGE=<folder> -DZIP=<zip>
#         -P windows-zip.cmake
# The program goes in without its debugging information, which the build's MORBEL.EXE keeps.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/morbel)
file(COPY ${PROGRAM} DESTINATION ${STAGE}/morbel)
cmake_path(GET PROGRAM FILENAME program)
execute_process(COMMAND ${STRIP} --strip-debug ${STAGE}/morbel/${program} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program} could not be stripped (${status})")
endif()
file(COPY ${SOURCE}/examples/MORBEL.TAG DESTINATION ${STAGE}/morbel)
foreach(pair "README.md:README.TXT" "debian/copyright:COPYING.TXT")
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(READ ${SOURCE}/${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/morbel/${to} "${text}")
endforeach()
# A fixed time for every entry, so that the zip is the same from build to build.
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=2000-01-01 morbel
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the zip could not be made (${status})")
endif()
