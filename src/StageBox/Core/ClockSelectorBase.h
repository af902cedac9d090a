#pragma once

#include "JXNet/Core/NetObjct.h"

#include <cstddef>

class cNonVolatileStorageManager;

// What "Audio Clock Source" and "Word Clock Out" share: one byte value on parameter 4096,
// kept in an 8-byte block of parameter memory (start marker, 32-bit value, end marker),
// stored and recalled with scenes (methods 10 and 11) and handed to a driver on change.
class cClockSelectorBase : public cNetObject
{
public:
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr size_t BLOCK_SIZE = 8;

    ~cClockSelectorBase() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetValue() const;

protected:
    cClockSelectorBase(const char* name, cNonVolatileStorageManager* storage, UWORD startMarker, UWORD endMarker,
                       UBYTE defaultValue, const char* versionErrorText);

    void StoreValue(UBYTE value);
    // A recalled value as this selector takes it.
    virtual UBYTE NormaliseRecalledValue(UBYTE value) const { return value; }
    // Hands the value to the driver.
    virtual void ApplyValue(UBYTE value) = 0;

private:
    void SetCurrentStore(const cJXNetMessage& message);
    void SendValue();

    UBYTE* mBlock;
    UBYTE mFallbackBlock[BLOCK_SIZE] = {};
    const char* mVersionErrorText;
};
