CMakeFiles/morbel_dos.dir/src/platform/dos/keyboard_dos.cc.obj: \
 /work/wt/dosview/src/platform/dos/keyboard_dos.cc \
 /work/wt/dosview/build-dos/include/dos/platform/breaks.h \
 /work/wt/dosview/build-dos/include/dos/platform/dos/bios.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/dosview/build-dos/include/dos/platform/keyboard.h
