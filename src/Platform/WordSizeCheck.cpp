#include "Platform/WordSizeCheck.h"

eWordSizeCheck CheckWordSize(unsigned pointerBytes)
{
    if (pointerBytes == 8)
        return WORD_SIZE_OK;
    if (pointerBytes == 4)
        return WORD_SIZE_32_BIT;
    return WORD_SIZE_CHECK_FAILED;
}
