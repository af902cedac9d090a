#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/SoftSettings/RGBLEDColours.h"
#include "KQXCommon/SoftSettings/SoftFunction.h"

#include <cstddef>

class cJXNetMessage;

// One stored soft-key assignment. It travels as a versioned big-endian message body and
// as an unversioned little-endian 35-byte slot of parameter memory. The readers return
// false when they could not read a whole setting of a version they accept; the caller
// then refuses the setting instead of using half of it.
class cSoftSetting
{
public:
    static constexpr size_t SLOT_SIZE = 35;

    cSoftSetting(eSoftFunction function, eRGBLEDColours colour);
    virtual ~cSoftSetting() = default;

    virtual UWORD GetSizeofData() const { return 3; }
    virtual cSoftSetting* Clone() const = 0;
    virtual void PackMessage(cJXNetMessage& message);
    virtual void PackMessage(cJXNetMessage& message, UWORD& offset) = 0;
    virtual bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) = 0;
    virtual void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const = 0;
    virtual bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) = 0;
    virtual bool IsEqual(const cSoftSetting& other) const;
    virtual bool IsNotEqual(const cSoftSetting& other) const { return !IsEqual(other); }

    eSoftFunction mFunction;
    eRGBLEDColours mColour;

protected:
    cSoftSetting(const cSoftSetting&) = default;
    cSoftSetting& operator=(const cSoftSetting&) = default;

    // False when the message has no room for the whole setting; nothing is written then.
    bool PackBaseDataMessage(cJXNetMessage& message, UWORD& offset) const;
    bool UnpackBaseDataMessage(const cJXNetMessage& message, UWORD& offset);
    // False when the slot is shorter than a slot; nothing is written then.
    bool WriteBaseDataToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const;
    bool ReadBaseDataFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length);

    // Bounded reads of a message body; a short body is reported once and fails.
    static bool GetByte(const cJXNetMessage& message, UWORD& offset, UBYTE& value);
    static bool GetWord(const cJXNetMessage& message, UWORD& offset, UWORD& value);
    static bool GetBool(const cJXNetMessage& message, UWORD& offset, bool& value);
    // Reads a kind's version byte; 1 is always accepted, 2 only where the kind says so.
    static bool GetVersion(const cJXNetMessage& message, UWORD& offset, bool acceptTwo, UBYTE& version,
                           const char* mismatchText = "Version number mismatch, Version  = %d");
    static void PutByte(cJXNetMessage& message, UWORD& offset, UBYTE value);
    static void PutWord(cJXNetMessage& message, UWORD& offset, UWORD value);

    static void PutSlotWord(UBYTE* slot, UWORD& offset, UWORD value);
    static UWORD GetSlotWord(const UBYTE* slot, UWORD& offset);

    // Reports a function that does not belong to this kind; the value read is kept.
    void CheckFunction(eSoftFunction expected) const;
};
