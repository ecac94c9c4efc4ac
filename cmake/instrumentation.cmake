# The instrumented builds of the Linux host, for every target of the project: the sanitizer
# build (MORBEL_SANITIZE) and the fuzz build (MORBEL_FUZZ). Included before any target is made.
if(MORBEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "the fuzz targets need clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Checked by both sanitizers, a report ending the fuzzer; the core and the host are also
  # instrumented for coverage (-fsanitize=fuzzer-no-link, given to them where they are made).
  set(MORBEL_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(-g -O1 ${MORBEL_SANITIZERS})
  add_link_options(${MORBEL_SANITIZERS})
elseif(MORBEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
