CMakeFiles/morbel_dos.dir/src/platform/dos/startup_dos.cc.obj: \
 /work/wt/dosview/src/platform/dos/startup_dos.cc \
 /work/wt/dosview/build-dos/include/dos/platform/dos/startup_dos.h \
 /work/wt/dosview/build-dos/include/dos/platform/dos/environment_dos.h \
 /work/wt/dosview/build-dos/include/dos/platform/dos/host_dos.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
