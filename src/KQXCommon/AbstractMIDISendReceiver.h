#pragma once

#include "JXNet/Core/JXTypes.h"

// A MIDI port: the transport a MIDI manager reads raw bytes from and writes them to.
// Implementations are thread-safe: the manager calls them from the dispatch thread.
class cAbstractMIDISendReceiver
{
public:
    // The caller's buffer holds at least this many bytes.
    static constexpr UWORD MAXIMUM_READ = 1024;

    virtual ~cAbstractMIDISendReceiver() = default;
    // Moves up to MAXIMUM_READ received bytes into buffer; returns how many.
    virtual UWORD ReadMIDIBytes(char* buffer) = 0;
    virtual void WriteMIDIBytes(const char* data, UWORD length) = 0;
};
