#pragma once

#include "JXNet/Core/NetObjct.h"

// "Scene Custom MIDI": one MIDI string per scene, sent to the rack's MIDI manager when the
// scene is recalled.
class cSceneCustomMIDI : public cNetObject
{
public:
    enum : UWORD
    {
        M_STORE_MIDI_STRING = 1,
        MIDI_STRING_PARAMETER = PARAMETER_BASE + 1,
    };
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UBYTE MAXIMUM_STRING_LENGTH = 50;

    cSceneCustomMIDI();
    ~cSceneCustomMIDI() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    UBYTE GetLength() const { return mLength; }
    const UBYTE* GetString() const { return mString; }

private:
    // The string (length byte, bytes) at offset; false when it was refused.
    bool StoreString(const cJXNetMessage& message, UWORD offset);
    void SetStatus(const cJXNetMessage& message);
    void GetStatus(const cJXNetMessage& message);

    UBYTE mLength = 0;
    UBYTE mString[MAXIMUM_STRING_LENGTH] = {};
};
