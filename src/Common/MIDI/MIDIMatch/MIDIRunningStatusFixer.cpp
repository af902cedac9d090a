#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"

void cMIDIRunningStatusFixer::Reset()
{
    mRunningStatus = 0;
    mExpectedDataBytes = -1;
    mDataBytesSeen = 0;
    mInSystemExclusive = false;
}

void cMIDIRunningStatusFixer::Fix(const std::vector<UBYTE>& in, std::vector<UBYTE>& out)
{
    out.clear();
    out.reserve(in.size() * 2);
    for (UBYTE byte : in)
    {
        if (IsRealTime(byte))
        {
            // Real-time bytes may arrive anywhere, even inside a message; they change nothing.
            out.push_back(byte);
        }
        else if (byte >= 0xF0)
        {
            mInSystemExclusive = byte == 0xF0;
            mRunningStatus = 0;
            mExpectedDataBytes = -1;
            mDataBytesSeen = 0;
            out.push_back(byte);
        }
        else if (byte >= 0x80)
        {
            mInSystemExclusive = false;
            mRunningStatus = byte;
            // Program change and channel pressure carry one data byte, the others two.
            mExpectedDataBytes = (byte >= 0xC0 && byte <= 0xDF) ? 1 : 2;
            mDataBytesSeen = 0;
            out.push_back(byte);
        }
        else if (!mInSystemExclusive && mRunningStatus != 0)
        {
            if (mDataBytesSeen == mExpectedDataBytes)
            {
                out.push_back(mRunningStatus);
                mDataBytesSeen = 0;
            }
            out.push_back(byte);
            ++mDataBytesSeen;
        }
        else
        {
            out.push_back(byte);
        }
    }
}
