CMakeFiles/morbel_core.dir/src/maintenance/percent.cc.obj: \
 /work/wt/dosview/src/maintenance/percent.cc \
 /work/wt/dosview/build-dos/include/core/maintenance/percent.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
