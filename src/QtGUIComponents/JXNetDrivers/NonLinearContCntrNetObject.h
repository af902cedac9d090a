#pragma once

#include "JXNet/Core/NetObjct.h"

class cNonLinearContCntrDriver;

// The network face of a non-linear controller: value 4096, touched 4097 (always 0), value
// range 4098, index 4100 and index range 4101. The tick sends the driver's changes.
class cNonLinearContCntrNetObject : public cNetObject
{
public:
    cNonLinearContCntrNetObject(const char* name, cNonLinearContCntrDriver* driver);
    ~cNonLinearContCntrNetObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    UWORD mValue = 0;
    UWORD mIndex = 0;
    bool mFirstTick = true;
    cNonLinearContCntrDriver* mDriver;
};
