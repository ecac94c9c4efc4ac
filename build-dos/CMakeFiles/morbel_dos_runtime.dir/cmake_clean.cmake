file(REMOVE_RECURSE
  "CMakeFiles/morbel_dos_runtime.dir/src/platform/dos/memory.cc.obj"
  "CMakeFiles/morbel_dos_runtime.dir/src/platform/dos/memory.cc.obj.d"
  "CMakeFiles/morbel_dos_runtime.dir/src/platform/dos/start.S.obj"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/morbel_dos_runtime.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
