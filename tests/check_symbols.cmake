# Fails when a binary's symbols show what it must do without. CHECK names the binary's rule:
#   core     the core library (LIB) refers to neither the heap nor the exception runtime;
#   program  the program (LIB) carries no C++ exception runtime, which its own ways out
#            (src/platform/linux/cxx_runtime_linux.cc) keep out: it would cost every run an
#            allocation before main and the pages of the unwinder. (A C library linked in
#            brings an unwinder of its own, for threads that are cancelled; the program starts
#            none.)
if(CHECK STREQUAL "core")
  set(options -u)
  set(pattern "U (_Znw[jmy][A-Za-z_]*|_Zna[jmy][A-Za-z_]*|_ZdlPv[A-Za-z_]*|_ZdaPv[A-Za-z_]*|__cxa_[a-z_]*|_Unwind_[A-Za-z_]*|__gxx_personality[a-z0-9_]*|malloc|calloc|realloc|free|operator new)\n")
  set(fault "the core needs the heap or exceptions")
  set(passed "core is free of heap and exception runtime")
elseif(CHECK STREQUAL "program")
  set(options "")
  set(pattern "[TtWw] (__cxa_allocate_exception|__cxa_throw|__gxx_personality_v0|__cxa_demangle)\n")
  set(fault "the program carries the exception runtime")
  set(passed "program is free of the exception runtime")
else()
  message(FATAL_ERROR "CHECK is core or program, not '${CHECK}'")
endif()
execute_process(COMMAND ${NM} ${options} ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "${pattern}" found "${symbols}\n")
if(found)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "${fault}: ${found}")
endif()
message(STATUS "${passed}")
