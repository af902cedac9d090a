#include "Common/MIDI/MIDIMatch/MIDIMatchByteListIdentifier.h"

sMIDIMatchByteListIdentifier sMIDIMatchByteListIdentifier::FromBytes(int identifier, const std::vector<UBYTE>& bytes)
{
    sMIDIMatchByteListIdentifier pattern;
    pattern.mIdentifier = identifier;
    for (UBYTE byte : bytes)
    {
        if (byte == ANY_BYTE)
        {
            pattern.mNibbles.push_back(WILDCARD_FLAG);
            pattern.mNibbles.push_back(WILDCARD_FLAG);
        }
        else
        {
            pattern.mNibbles.push_back(byte >> 4);
            pattern.mNibbles.push_back(byte & NIBBLE_MASK);
        }
    }
    return pattern;
}
