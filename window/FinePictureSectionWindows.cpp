// The window's picture twice as fine, built into the Windows program as the
// pixels Qt draws (art/draw_art.cpp draws it), among the program's read-only
// data. Windows reads a program's pages only as they are touched, so the
// pages of a picture that screens of the usual density never draw stay on
// disk. The assembler's section names are PE's: .rdata$<name> is merged into
// .rdata by the linker. Top-level assembly starts in .text and goes back to it.
asm(".section .rdata$tolvani_fine_picture, \"dr\"\n"
    ".p2align 4\n"
    ".globl tolvaniFinePicture\n"
    "tolvaniFinePicture:\n"
    ".incbin \"" TOLVANI_FINE_PICTURE "\"\n"
    ".globl tolvaniFinePictureEnd\n"
    "tolvaniFinePictureEnd:\n"
    ".text\n");
