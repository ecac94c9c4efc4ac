CMakeFiles/morbel_core.dir/src/support/recordfile.cc.obj: \
 /work/wt/dosview/src/support/recordfile.cc \
 /work/wt/dosview/build-dos/include/core/support/recordfile.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /work/wt/dosview/build-dos/include/core/support/file_handles.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h
