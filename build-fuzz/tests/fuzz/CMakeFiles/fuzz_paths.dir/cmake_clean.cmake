file(REMOVE_RECURSE
  "../../fuzz_paths"
  "../../fuzz_paths.pdb"
  "CMakeFiles/fuzz_paths.dir/fuzz_paths.cc.o"
  "CMakeFiles/fuzz_paths.dir/fuzz_paths.cc.o.d"
  "CMakeFiles/fuzz_paths.dir/fuzz_support.cc.o"
  "CMakeFiles/fuzz_paths.dir/fuzz_support.cc.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_paths.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
