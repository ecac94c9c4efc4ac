file(REMOVE_RECURSE
  "PUTKEYS.COM"
  "PUTKEYS.MAP"
  "PUTKEYS.ELF"
  "PUTKEYS.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/PUTKEYS_com.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
