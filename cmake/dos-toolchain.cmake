# MORBEL.COM: the project configured for the DOS host. The machine's own g++ (12 or later)
# writes real-mode code for a 386 or later, GNU ld links it into the one 64 KiB segment of a .COM
# program by the program's linker script, and objcopy writes the loadable bytes as the .COM file.
# The dos preset uses this file:
#   cmake --preset dos && cmake --build --preset dos
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(MORBEL_HOST dos)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER g++)
# No run-time library of any kind: the compiler checks build a static library instead of a
# program, which could not be linked here.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Real-mode code from the 32-bit code generator: every instruction works in 16-bit segments,
# near pointers are 16-bit offsets held in 32-bit registers.
set(MORBEL_DOS_FLAGS "-m16 -march=i386 -ffreestanding -fno-pic -fno-pie -nostdlib -Os \
-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables \
-fno-threadsafe-statics -fno-stack-protector -fno-delete-null-pointer-checks \
-fno-tree-loop-distribute-patterns -fomit-frame-pointer -mpreferred-stack-boundary=2 \
-fno-use-cxa-atexit")
set(CMAKE_CXX_FLAGS_INIT "${MORBEL_DOS_FLAGS}")
set(CMAKE_ASM_FLAGS_INIT "${MORBEL_DOS_FLAGS}")

# A program links into its ELF file NAME.ELF (the project names it so), with the layout in
# NAME.MAP, and its loadable bytes from offset 100h on become NAME.COM.
find_program(MORBEL_LD NAMES ld REQUIRED)
find_program(MORBEL_OBJCOPY NAMES objcopy REQUIRED)
set(MORBEL_DOS_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../src/platform/dos/com.ld)
cmake_path(NORMAL_PATH MORBEL_DOS_LINKER_SCRIPT)
set(CMAKE_CXX_LINK_EXECUTABLE
  "${MORBEL_LD} -m elf_i386 -T ${MORBEL_DOS_LINKER_SCRIPT} --orphan-handling=error --no-undefined --no-warn-rwx-segments -Map=<TARGET_BASE>.MAP -o <TARGET> <OBJECTS> <LINK_LIBRARIES>"
  "${MORBEL_OBJCOPY} -O binary <TARGET> <TARGET_BASE>.COM")
