CMakeFiles/morbel_common.dir/src/platform/common/key_decoder.cc.obj: \
 /work/wt/dosview/src/platform/common/key_decoder.cc \
 /work/wt/dosview/build-dos/include/common/platform/common/key_decoder.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/common/platform/common/cp437.h \
 /work/wt/dosview/build-dos/include/common/support/utf8.h \
 /work/wt/dosview/build-dos/include/common/support/str.h
