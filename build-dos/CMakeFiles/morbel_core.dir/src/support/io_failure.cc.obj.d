CMakeFiles/morbel_core.dir/src/support/io_failure.cc.obj: \
 /work/wt/dosview/src/support/io_failure.cc \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /work/wt/dosview/build-dos/include/core/platform/process.h \
 /work/wt/dosview/build-dos/include/core/support/console.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h
