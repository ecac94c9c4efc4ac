file(REMOVE_RECURSE
  "CMakeFiles/morbel_dos.dir/src/platform/dos/breaks_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/breaks_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/clock_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/clock_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/environment_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/environment_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/file_services_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/file_services_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/handlers.S.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/host_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/host_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/keyboard_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/keyboard_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/main.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/main.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/process_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/process_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/screen_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/screen_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/startup_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/startup_dos.cc.obj.d"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/text_convention_dos.cc.obj"
  "CMakeFiles/morbel_dos.dir/src/platform/dos/text_convention_dos.cc.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/morbel_dos.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
