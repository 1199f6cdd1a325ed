// The window's picture twice as fine, built into the program for the web as
// the pixels Qt draws (art/draw_art.cpp draws it), among its read-only data.
// WebAssembly's data sections need each symbol's type and size spelled out.
asm(".section .rodata.tolvani_fine_picture,\"\",@\n"
    ".globl tolvaniFinePicture\n"
    ".type tolvaniFinePicture,@object\n"
    "tolvaniFinePicture:\n"
    ".incbin \"" TOLVANI_FINE_PICTURE "\"\n"
    ".globl tolvaniFinePictureEnd\n"
    ".type tolvaniFinePictureEnd,@object\n"
    "tolvaniFinePictureEnd:\n"
    ".size tolvaniFinePicture, tolvaniFinePictureEnd - tolvaniFinePicture\n"
    ".size tolvaniFinePictureEnd, 0\n");
