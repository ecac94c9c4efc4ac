/* The layout of a .COM program: one segment, the program segment prefix in its first 256
   bytes, the image loaded from offset 100h, the uninitialised data after it, the stack at the
   top. The linker writes an ELF file with this layout; its loadable bytes, from 100h on, are
   the .COM file. */
OUTPUT_ARCH(i386)
ENTRY(_start)

/* Room kept for the stack below the top of the segment. */
__stack_size = 0x3000;
__stack_top = 0xFFF0;

SECTIONS
{
  . = 0x100;
  .text : {
    *(.text.start)
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  __image_end = .;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  __program_end = .;

  /* Tables for position-independent code; nothing here is, so they stay empty. */
  .got : { *(.got .got.plt .igot.plt) *(.iplt) }

  /DISCARD/ : { *(.rel.*) *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

ASSERT(SIZEOF(.got) == 0, "position-independent code is not supported")
ASSERT(__program_end <= __stack_top - __stack_size, "program, data and stack do not fit in 64 KiB")
