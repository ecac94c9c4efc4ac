file(REMOVE_RECURSE
  "../../fuzz_names"
  "../../fuzz_names.pdb"
  "CMakeFiles/fuzz_names.dir/fuzz_names.cc.o"
  "CMakeFiles/fuzz_names.dir/fuzz_names.cc.o.d"
  "CMakeFiles/fuzz_names.dir/fuzz_support.cc.o"
  "CMakeFiles/fuzz_names.dir/fuzz_support.cc.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_names.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
