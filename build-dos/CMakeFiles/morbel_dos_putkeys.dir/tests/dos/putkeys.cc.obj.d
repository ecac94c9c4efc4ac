CMakeFiles/morbel_dos_putkeys.dir/tests/dos/putkeys.cc.obj: \
 /work/wt/dosview/tests/dos/putkeys.cc \
 /work/wt/dosview/build-dos/include/dos/platform/dos/bios.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
