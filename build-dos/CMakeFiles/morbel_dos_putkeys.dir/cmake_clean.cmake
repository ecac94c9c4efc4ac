file(REMOVE_RECURSE
  "CMakeFiles/morbel_dos_putkeys.dir/tests/dos/putkeys.cc.obj"
  "CMakeFiles/morbel_dos_putkeys.dir/tests/dos/putkeys.cc.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morbel_dos_putkeys.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
