# Fails when the objects (LIB, one or a list) refer to the heap or the C++ runtime: the core,
# because the same core builds MORBEL.COM, which has neither; the Linux program's own objects,
# because the program is linked as a C program, without the C++ runtime. ALLOW names what the C
# library gives that the objects may use (the registration of a static object's destructor).
set(pattern "U (_Znw[jmy][A-Za-z_]*|_Zna[jmy][A-Za-z_]*|_ZdlPv[A-Za-z_]*|_ZdaPv[A-Za-z_]*|__cxa_[a-z_]*|_Unwind_[A-Za-z_]*|__gxx_personality[a-z0-9_]*|_ZSt[A-Za-z0-9_]*|_ZNSt[A-Za-z0-9_]*|_ZNKSt[A-Za-z0-9_]*|_ZT[VIS]N10__cxxabiv1[A-Za-z0-9_]*|malloc|calloc|realloc|free|operator new)\n")
if(NOT WHAT)
  set(WHAT "the core")
endif()
execute_process(COMMAND ${NM} -u ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "${pattern}" found "${symbols}\n")
if(found AND ALLOW)
  list(FILTER found EXCLUDE REGEX "U (${ALLOW})\n")
endif()
if(found)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "${WHAT} needs the heap or the C++ runtime: ${found}")
endif()
message(STATUS "${WHAT} is free of the heap and the C++ runtime")
