#pragma once

#include "JXNet/Core/NetObjct.h"

class cProcessingOrderingSelectDriver;

// Whether an input channel runs its parametric EQ before its compressor: parameter 4096,
// 1 "PEQ/Comp" (the default), 0 "Comp/PEQ". Setting the switch in the hardware belongs to
// its driver.
class cProcessingOrderingSelect : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    static constexpr UWORD ORDER = PARAMETER_BASE;

    cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver);
    ~cProcessingOrderingSelect() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool IsEQFirst() const { return mOrder; }

private:
    cProcessingOrderingSelectDriver* mDriver;
    bool mOrder = true;
};
