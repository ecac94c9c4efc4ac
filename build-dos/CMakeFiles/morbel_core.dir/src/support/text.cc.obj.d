CMakeFiles/morbel_core.dir/src/support/text.cc.obj: \
 /work/wt/dosview/src/support/text.cc \
 /work/wt/dosview/build-dos/include/core/support/text.h \
 /work/wt/dosview/build-dos/include/core/support/str.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
