CMakeFiles/morbel_core.dir/src/driver/commandline.cc.obj: \
 /work/wt/dosview/src/driver/commandline.cc \
 /work/wt/dosview/build-dos/include/core/driver/commandline.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /work/wt/dosview/build-dos/include/core/maintenance/export.h \
 /work/wt/dosview/build-dos/include/core/maintenance/import.h \
 /work/wt/dosview/build-dos/include/core/platform/environment.h \
 /work/wt/dosview/build-dos/include/core/support/console.h \
 /work/wt/dosview/build-dos/include/core/support/control_chars.h \
 /work/wt/dosview/build-dos/include/core/support/stops.h \
 /work/wt/dosview/build-dos/include/core/support/text.h \
 /work/wt/dosview/build-dos/include/core/tagline/insertion.h
