CMakeFiles/morbel_common.dir/src/platform/common/short_names.cc.obj: \
 /work/wt/dosview/src/platform/common/short_names.cc \
 /work/wt/dosview/build-dos/include/common/platform/common/short_names.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
