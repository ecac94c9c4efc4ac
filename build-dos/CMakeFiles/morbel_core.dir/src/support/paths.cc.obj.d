CMakeFiles/morbel_core.dir/src/support/paths.cc.obj: \
 /work/wt/dosview/src/support/paths.cc \
 /work/wt/dosview/build-dos/include/core/support/paths.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/dosview/build-dos/include/core/platform/environment.h \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h \
 /work/wt/dosview/build-dos/include/core/support/text.h
