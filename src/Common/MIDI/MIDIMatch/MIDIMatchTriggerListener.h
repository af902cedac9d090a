#pragma once

#include <vector>

// Told when an incoming MIDI message completes a registered pattern.
class cMIDIMatchTriggerListener
{
public:
    virtual ~cMIDIMatchTriggerListener() = default;
    virtual void MIDIMatchTriggered(int identifier, const std::vector<unsigned char>& bytes) = 0;
};
