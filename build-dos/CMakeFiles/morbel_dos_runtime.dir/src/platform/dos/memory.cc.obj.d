CMakeFiles/morbel_dos_runtime.dir/src/platform/dos/memory.cc.obj: \
 /work/wt/dosview/src/platform/dos/memory.cc \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
