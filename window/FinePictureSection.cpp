// The window's picture twice as fine (art/draw_art.cpp draws it), built into
// the program as the pixels Qt draws: 1.4 MB that screens of the usual
// density never read. It lies in a section of its own, aligned to 64 KiB at
// both ends, so that when the kernel maps the pages around those the
// program does read (it maps 64 KiB at a time), none of these come along.
asm(".pushsection .rodata.tolvani_fine_picture, \"a\", @progbits\n"
    ".balign 65536\n"
    ".hidden tolvaniFinePicture\n"
    ".globl tolvaniFinePicture\n"
    "tolvaniFinePicture:\n"
    ".incbin \"" TOLVANI_FINE_PICTURE "\"\n"
    ".hidden tolvaniFinePictureEnd\n"
    ".globl tolvaniFinePictureEnd\n"
    "tolvaniFinePictureEnd:\n"
    ".balign 65536\n"
    ".popsection\n");
