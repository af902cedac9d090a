#pragma once

#include "JXNet/Core/JXTypes.h"

#include <vector>

// Puts back the status bytes that MIDI running status leaves out, so every channel
// message reaches the matcher whole. Keeps its state across calls.
class cMIDIRunningStatusFixer
{
public:
    cMIDIRunningStatusFixer() { Reset(); }

    void Reset();
    static bool IsRealTime(UBYTE byte) { return byte >= 0xF8; }
    void Fix(const std::vector<UBYTE>& in, std::vector<UBYTE>& out);

private:
    UBYTE mRunningStatus;
    int mExpectedDataBytes;
    int mDataBytesSeen;
    bool mInSystemExclusive;
};
