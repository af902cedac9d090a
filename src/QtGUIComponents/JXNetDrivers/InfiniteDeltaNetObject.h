#pragma once

#include "JXNet/Core/NetObjct.h"

class cInfiniteDeltaDriver;

// 4096: a signed delta, handed to the driver and not passed on.
class cInfiniteDeltaNetObject : public cNetObject
{
public:
    cInfiniteDeltaNetObject(const char* name, cInfiniteDeltaDriver* driver);
    ~cInfiniteDeltaNetObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;

private:
    cInfiniteDeltaDriver* mDriver;
};
