/* The interrupt handlers of the DOS host: Ctrl-Break and critical errors. They are entered by
   the processor (or DOS) with the flags, CS and IP of the interrupted code on the stack and any
   DS, so every access goes through CS, which is the program's one segment. */
        .code16
        .text

        .globl  dosBreakHandler
/* Interrupts 1Bh and 23h: remember the request and return at once, so that neither the BIOS
   nor DOS acts on the key. */
dosBreakHandler:
        movb    $1, %cs:dosBreakFlag
        iret

        .globl  dosCriticalErrorHandler
/* Interrupt 24h: DI's low byte holds the device error number (0 write protected, 2 drive not
   ready, ...). Returning 3 in AL makes DOS fail the call that met the error. */
dosCriticalErrorHandler:
        pushw   %ax
        movw    %di, %ax
        movb    %al, %cs:dosCriticalErrorNumber
        movb    $1, %cs:dosCriticalErrorSeen
        popw    %ax
        movb    $3, %al
        iret

        .bss
        .globl  dosBreakFlag, dosCriticalErrorSeen, dosCriticalErrorNumber
dosBreakFlag:           .byte 0
dosCriticalErrorSeen:   .byte 0
dosCriticalErrorNumber: .byte 0

        .section .note.GNU-stack, "", @progbits
