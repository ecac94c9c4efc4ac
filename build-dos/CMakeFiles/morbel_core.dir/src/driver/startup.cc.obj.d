CMakeFiles/morbel_core.dir/src/driver/startup.cc.obj: \
 /work/wt/dosview/src/driver/startup.cc \
 /work/wt/dosview/build-dos/include/core/driver/startup.h \
 /work/wt/dosview/build-dos/include/core/driver/commandline.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /work/wt/dosview/build-dos/include/core/support/console.h \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h \
 /work/wt/dosview/build-dos/include/core/support/paths.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /work/wt/dosview/build-dos/include/core/support/stops.h
