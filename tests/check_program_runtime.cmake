# Fails when the program carries the C++ library's exception runtime, which its own ways out
# (src/platform/posix/cxx_runtime_posix.cc) keep out: it costs every run an allocation before
# main and the pages of the unwinder.
execute_process(COMMAND ${NM} ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "[TtWw] (__cxa_allocate_exception|__cxa_throw|__gxx_personality_v0|_Unwind_RaiseException|__cxa_demangle)\n" found "${symbols}\n")
if(found)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "the program carries the exception runtime: ${found}")
endif()
message(STATUS "program is free of the exception runtime")
