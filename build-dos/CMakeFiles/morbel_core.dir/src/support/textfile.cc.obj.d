CMakeFiles/morbel_core.dir/src/support/textfile.cc.obj: \
 /work/wt/dosview/src/support/textfile.cc \
 /work/wt/dosview/build-dos/include/core/support/textfile.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/platform/buffer_sizes.h \
 /work/wt/dosview/build-dos/include/core/platform/file_services.h \
 /work/wt/dosview/build-dos/include/core/platform/text_convention.h \
 /work/wt/dosview/build-dos/include/core/support/file_handles.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/dosview/build-dos/include/core/support/console.h \
 /work/wt/dosview/build-dos/include/core/support/control_chars.h \
 /work/wt/dosview/build-dos/include/core/support/io_failure.h
