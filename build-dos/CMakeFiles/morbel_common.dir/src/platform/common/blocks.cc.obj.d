CMakeFiles/morbel_common.dir/src/platform/common/blocks.cc.obj: \
 /work/wt/dosview/src/platform/common/blocks.cc \
 /work/wt/dosview/build-dos/include/common/platform/common/blocks.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
