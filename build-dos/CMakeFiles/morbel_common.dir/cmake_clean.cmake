file(REMOVE_RECURSE
  "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.obj"
  "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.obj.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.obj"
  "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.obj.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.obj"
  "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.obj.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.obj"
  "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.obj.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.obj"
  "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.obj.d"
  "libmorbel_common.a"
  "libmorbel_common.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morbel_common.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
