file(REMOVE_RECURSE
  "CMakeFiles/morbel_core.dir/src/driver/commandline.cc.obj"
  "CMakeFiles/morbel_core.dir/src/driver/commandline.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/driver/startup.cc.obj"
  "CMakeFiles/morbel_core.dir/src/driver/startup.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/maintenance/export.cc.obj"
  "CMakeFiles/morbel_core.dir/src/maintenance/export.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/maintenance/import.cc.obj"
  "CMakeFiles/morbel_core.dir/src/maintenance/import.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/maintenance/percent.cc.obj"
  "CMakeFiles/morbel_core.dir/src/maintenance/percent.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/console.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/console.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/file_handles.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/file_handles.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/io_failure.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/io_failure.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/paths.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/paths.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/recordfile.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/recordfile.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/stops.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/stops.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/text.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/text.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/textfile.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/textfile.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/support/utf8.cc.obj"
  "CMakeFiles/morbel_core.dir/src/support/utf8.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/tagline/insertion.cc.obj"
  "CMakeFiles/morbel_core.dir/src/tagline/insertion.cc.obj.d"
  "CMakeFiles/morbel_core.dir/src/tagline/tagfile.cc.obj"
  "CMakeFiles/morbel_core.dir/src/tagline/tagfile.cc.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morbel_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
