file(REMOVE_RECURSE
  "../../fuzz_commandline"
  "../../fuzz_commandline.pdb"
  "CMakeFiles/fuzz_commandline.dir/fuzz_commandline.cc.o"
  "CMakeFiles/fuzz_commandline.dir/fuzz_commandline.cc.o.d"
  "CMakeFiles/fuzz_commandline.dir/fuzz_support.cc.o"
  "CMakeFiles/fuzz_commandline.dir/fuzz_support.cc.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_commandline.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
