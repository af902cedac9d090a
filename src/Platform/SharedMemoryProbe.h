#pragma once

#include <string>

// Whether the process that created the shared-memory segment behind a key file is gone.
// Qt keys its segments with ftok() on the key file; a segment whose creator has died
// can still count attachments for a moment while the kernel tears that process down.
// False when the segment cannot be looked at (the caller then keeps Qt's answer).
bool IsSharedMemoryCreatorGone(const std::string& keyFilePath);
