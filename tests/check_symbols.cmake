# Fails when the core library (LIB) refers to the heap or the exception runtime: the same core
# builds MORBEL.COM, which has neither.
set(pattern "U (_Znw[jmy][A-Za-z_]*|_Zna[jmy][A-Za-z_]*|_ZdlPv[A-Za-z_]*|_ZdaPv[A-Za-z_]*|__cxa_[a-z_]*|_Unwind_[A-Za-z_]*|__gxx_personality[a-z0-9_]*|malloc|calloc|realloc|free|operator new)\n")
execute_process(COMMAND ${NM} -u ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "${pattern}" found "${symbols}\n")
if(found)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "the core needs the heap or exceptions: ${found}")
endif()
message(STATUS "core is free of heap and exception runtime")
