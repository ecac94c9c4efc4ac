CMakeFiles/morbel_common.dir/src/platform/common/cp437.cc.obj: \
 /work/wt/dosview/src/platform/common/cp437.cc \
 /work/wt/dosview/build-dos/include/common/platform/common/cp437.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
