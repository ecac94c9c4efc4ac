CMakeFiles/morbel_dos.dir/src/platform/dos/main.cc.obj: \
 /work/wt/dosview/src/platform/dos/main.cc \
 /work/wt/dosview/build-dos/include/dos/driver/startup.h \
 /work/wt/dosview/build-dos/include/dos/platform/dos/startup_dos.h
