file(REMOVE_RECURSE
  "../../fuzz_console"
  "../../fuzz_console.pdb"
  "CMakeFiles/fuzz_console.dir/fuzz_console.cc.o"
  "CMakeFiles/fuzz_console.dir/fuzz_console.cc.o.d"
  "CMakeFiles/fuzz_console.dir/fuzz_support.cc.o"
  "CMakeFiles/fuzz_console.dir/fuzz_support.cc.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_console.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
