file(REMOVE_RECURSE
  "SCRDUMP.COM"
  "SCRDUMP.MAP"
  "SCRDUMP.ELF"
  "SCRDUMP.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/SCRDUMP_com.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
