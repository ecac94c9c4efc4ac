CMakeFiles/morbel_core.dir/src/support/console.cc.obj: \
 /work/wt/dosview/src/support/console.cc \
 /work/wt/dosview/build-dos/include/core/support/console.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/dosview/build-dos/include/core/platform/breaks.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /work/wt/dosview/build-dos/include/core/platform/keyboard.h \
 /work/wt/dosview/build-dos/include/core/platform/screen.h \
 /work/wt/dosview/build-dos/include/core/platform/process.h \
 /work/wt/dosview/build-dos/include/core/support/control_chars.h \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h
