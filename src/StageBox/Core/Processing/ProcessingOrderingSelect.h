#pragma once

#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;
class cProcessingOrderingSelectDriver;

// Whether an input runs its parametric EQ before its compressor (1, "PEQ/Comp") or after it
// (0, "Comp/PEQ"): one switch bit of the channel. The screens link to it directly.
class cProcessingOrderingSelect : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0x0124;
    static constexpr UWORD END_GUARD = 0x4210;
    enum : UWORD
    {
        P_ORDER = PARAMETER_BASE,
    };

    cProcessingOrderingSelect(cProcessingOrderingSelectDriver* driver, const char* name,
                              cNonVolatileStorageManager* storage);
    ~cProcessingOrderingSelect() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void LoadDefaults();
    // While the rack's hardware drivers are suspended for a recall the hardware keeps the
    // order it had; when they resume the object takes that order back.
    void SetHold(bool hold);

    bool GetOrder() const { return *mOrder != 0; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void WriteSwitch();

    cProcessingOrderingSelectDriver* mDriver;
    UBYTE mRememberedOrder = 1;
    cNonVolatileBlock mBlock;
    UBYTE* mOrder;
};
