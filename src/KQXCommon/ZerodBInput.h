#pragma once

#include "JXNet/Core/NetObjct.h"

// An input without a preamp: five parameters that never change. Anyone who tries to
// change one is told the fixed value straight back.
class cZerodBInput : public cNetObject
{
public:
    explicit cZerodBInput(const char* name);
    ~cZerodBInput() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    struct sFixedParameter
    {
        UWORD mMethod;
        UBYTE mLength; // 1 or 2 bytes
        UWORD mValue;
    };
    static const sFixedParameter* Find(UWORD method);
};
