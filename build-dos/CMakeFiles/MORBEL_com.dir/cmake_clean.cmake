file(REMOVE_RECURSE
  "MORBEL.COM"
  "MORBEL.MAP"
  "MORBEL.ELF"
  "MORBEL.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/MORBEL_com.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
