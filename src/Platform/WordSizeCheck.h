#pragma once

// Stands in for the Windows query of whether the process runs as 64-bit code: the program
// runs only as a 64-bit build, so the build's own word size is checked instead.
enum eWordSizeCheck
{
    WORD_SIZE_OK,
    WORD_SIZE_CHECK_FAILED, // the word size could not be judged
    WORD_SIZE_32_BIT,
};

// pointerBytes defaults to the build's; tests pass others.
eWordSizeCheck CheckWordSize(unsigned pointerBytes = sizeof(void*));
