file(REMOVE_RECURSE
  "CMakeFiles/morbel_dos_scrdump.dir/tests/dos/scrdump.cc.obj"
  "CMakeFiles/morbel_dos_scrdump.dir/tests/dos/scrdump.cc.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morbel_dos_scrdump.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
