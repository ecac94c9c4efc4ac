CMakeFiles/morbel_core.dir/src/support/stops.cc.obj: \
 /work/wt/dosview/src/support/stops.cc \
 /work/wt/dosview/build-dos/include/core/support/stops.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/console.h \
 /work/wt/dosview/build-dos/include/core/support/control_chars.h \
 /work/wt/dosview/build-dos/include/core/support/paths.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h
