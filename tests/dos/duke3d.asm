; A stand-in for the game as a DOS program: an MZ executable that writes
; the command tail it was started with, byte for byte from its program
; segment prefix, into TAIL.TXT in the current directory, and ends with
; exit code 0 (1 when the file cannot be written).
;   nasm -f bin -o DUKE3D.EXE duke3d.asm
bits 16

section header start=0
        db 'MZ'
        dw file_size % 512          ; bytes used in the last 512-byte page
        dw (file_size + 511) / 512  ; pages in the file
        dw 0                        ; relocations
        dw 2                        ; header size in paragraphs (32 bytes)
        dw 0x20                     ; paragraphs needed beyond the image (stack)
        dw 0x20                     ; paragraphs wanted beyond the image
        dw 0                        ; initial SS, relative to the image
        dw stack_top                ; initial SP
        dw 0                        ; checksum
        dw start                    ; initial IP
        dw 0                        ; initial CS, relative to the image
        dw 0x1C                     ; relocation table offset
        dw 0                        ; overlay number
        times 32 - ($ - $$) db 0

section code follows=header vstart=0
start:
        mov bp, ds                  ; DS and ES hold the PSP's segment
        mov ax, cs
        mov ds, ax
        mov dx, name
        xor cx, cx
        mov ah, 0x3C                ; create or truncate TAIL.TXT
        int 0x21
        jc fail
        mov bx, ax
        mov ds, bp
        mov cl, [0x80]              ; length of the command tail
        xor ch, ch
        mov dx, 0x81                ; the tail itself
        mov ah, 0x40                ; write it
        int 0x21
        jc fail
        mov ah, 0x3E                ; close
        int 0x21
        mov ax, 0x4C00
        int 0x21
fail:
        mov ax, 0x4C01
        int 0x21

name:   db 'TAIL.TXT', 0
code_end:

code_size equ code_end - start
stack_top equ ((code_size + 15) & ~15) + 0x200 - 2
file_size equ 32 + code_size
