/* The start of a .COM program built with the 32-bit code generator in real mode (.code16gcc):
   DOS loads the image at offset 100h of a segment whose first 256 bytes are the program segment
   prefix and enters here with CS = DS = ES = SS. This sets up the machine as the compiled code
   expects it and calls comMain, which never returns. */
        .code16gcc
        .section .text.start, "ax", @progbits
        .globl  _start
_start:
        /* The whole 64 KiB segment must be ours: the word at PSP:2 is the first segment beyond
           the memory DOS gave the program. */
        movw    %cs, %ax
        movw    0x02, %bx
        subw    %ax, %bx
        cmpw    $0x1000, %bx
        jb      .LnoMemory

        /* The stack at the top of the segment. The compiled code addresses it through ESP, so
           ESP's upper half must be zero, and it must never wrap below zero. */
        cli
        movw    %ax, %ss
        movl    $__stack_top, %esp
        sti
        movw    %ax, %ds
        movw    %ax, %es
        cld

        /* Zero the uninitialised data (DOS leaves whatever the memory held). */
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb

        /* The registers the compiled code uses as 32-bit values start clean. */
        xorl    %eax, %eax
        xorl    %ebx, %ebx
        xorl    %ecx, %ecx
        xorl    %edx, %edx
        xorl    %esi, %esi
        xorl    %edi, %edi
        xorl    %ebp, %ebp

        /* Constructors of static objects, if the compiler left any. */
        movl    $__init_array_start, %esi
.LnextConstructor:
        cmpl    $__init_array_end, %esi
        jae     .Lconstructed
        pushl   %esi
        calll   *(%esi)
        popl    %esi
        addl    $4, %esi
        jmp     .LnextConstructor
.Lconstructed:
        calll   comMain

.LnoMemory:
        movw    $.LnoMemoryText, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C08, %ax
        int     $0x21

        .section .rodata
.LnoMemoryText:
        .ascii  "Not enough memory.\r\n$"

        .section .note.GNU-stack, "", @progbits
