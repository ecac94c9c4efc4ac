file(REMOVE_RECURSE
  "../../fuzz_textfile"
  "../../fuzz_textfile.pdb"
  "CMakeFiles/fuzz_textfile.dir/fuzz_support.cc.o"
  "CMakeFiles/fuzz_textfile.dir/fuzz_support.cc.o.d"
  "CMakeFiles/fuzz_textfile.dir/fuzz_textfile.cc.o"
  "CMakeFiles/fuzz_textfile.dir/fuzz_textfile.cc.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_textfile.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
