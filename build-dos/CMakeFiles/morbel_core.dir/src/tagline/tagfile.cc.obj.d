CMakeFiles/morbel_core.dir/src/tagline/tagfile.cc.obj: \
 /work/wt/dosview/src/tagline/tagfile.cc \
 /work/wt/dosview/build-dos/include/core/tagline/tagfile.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/recordfile.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /work/wt/dosview/build-dos/include/core/support/file_handles.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/dosview/build-dos/include/core/support/text.h \
 /work/wt/dosview/build-dos/include/core/platform/clock.h \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h
