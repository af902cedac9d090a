#pragma once

#include <cstddef>

// A meter link's source path fits its wrapper's buffer with the terminator, at most
// kMaxMeterLinkPath characters; a longer or missing one is reported (for the named
// operation) and gives false.
constexpr size_t kMaxMeterLinkPath = 127;
bool IsUsableMeterLinkPath(const char* path, const char* operation);
