CMakeFiles/morbel_core.dir/src/support/utf8.cc.obj: \
 /work/wt/dosview/src/support/utf8.cc \
 /work/wt/dosview/build-dos/include/core/support/utf8.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/core/support/str.h
