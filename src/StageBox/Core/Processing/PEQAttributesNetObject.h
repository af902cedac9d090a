#pragma once

#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;

// A setting shared by a family of four-band PEQs ("Input Type PEQ Attributes" for the inputs
// and FX returns, "Mix Type PEQ Attributes" for the mixes): whether their bands may use the
// full frequency range. Their intermediates follow parameter 4096.
class cPEQAttributesNetObject : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0xC011;
    static constexpr UWORD END_GUARD = 0xABBA;
    enum : UWORD
    {
        P_ALLOW_FULL_RANGE = PARAMETER_BASE,
    };

    cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager* storage, int defaultValue);
    ~cPEQAttributesNetObject() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetAllowFullRange() const { return *mAllowFullRange != 0; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override;
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    UBYTE mDefault;
    cNonVolatileBlock mBlock;
    UBYTE* mAllowFullRange;
};
