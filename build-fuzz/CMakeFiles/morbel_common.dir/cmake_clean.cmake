file(REMOVE_RECURSE
  "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/console_rows.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/console_rows.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_devices.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_devices.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_drives.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_drives.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_names.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_names.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_resolution.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/dos_view_resolution.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/plain_screen.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/plain_screen.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/screen_model.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/screen_model.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/terminal_device.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/terminal_device.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/terminal_screen.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/terminal_screen.cc.o.d"
  "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.o"
  "CMakeFiles/morbel_common.dir/src/platform/common/time_zone.cc.o.d"
  "libmorbel_common.a"
  "libmorbel_common.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morbel_common.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
