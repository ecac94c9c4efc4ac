CMakeFiles/morbel_dos.dir/src/platform/dos/text_convention_dos.cc.obj: \
 /work/wt/dosview/src/platform/dos/text_convention_dos.cc \
 /work/wt/dosview/build-dos/include/dos/platform/text_convention.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
