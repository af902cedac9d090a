#pragma once

#include "JXNet/Core/JXTypes.h"

// Keyless 32-bit digest of a password of exactly 16 characters (shorter texts count as
// padded with blanks). Every unit computes it the same way, so stored digests compare
// across units. A text longer than 16 characters is refused with 0.
ULONG EncryptPasswordText(const char* text);

// Digest of the empty password (sixteen blanks), computed once.
ULONG GetBlankPasswordDigest();
