#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/CoeffLookup.h"

class cInputMixer;
struct sPanXFade;

// The inputs' sends to the matrices, "Input to Matrix Proxy": they do not fit the input mixer's
// method space, so they live here. It keeps no values: messages go to the input mixer's records,
// and the input mixer sends its matrix-send changes through it.
class cInputToMatrixProxy : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 32768;
    enum : UWORD
    {
        M_MATRIX_ON = 4096,
        M_MATRIX_PRE = 12288,
        M_MATRIX_LEVEL = 20480,
        M_MATRIX_PAN = 28672,
        M_END = 36864,
    };

    cInputToMatrixProxy(const char* name, cInputMixer* inputMixer);
    ~cInputToMatrixProxy() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SendMatrixOn(UBYTE input, UBYTE mix, bool on);
    void SendMatrixPre(UBYTE input, UBYTE mix, bool pre);
    void SendMatrixLevel(UBYTE input, UBYTE mix, GAIN level, UWORD fadeTicks);
    // Two bytes (current position) without a fade, six (current, target, fade) with one.
    void SendMatrixPan(UBYTE input, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks);

    cInputMixer* GetInputMixer() const { return mInputMixer; }

private:
    void PanMessage(UBYTE input, UBYTE mix, const cJXNetMessage& message);
    cJXNetMessage& StartSend(UWORD method, UWORD length);

    cInputMixer* mInputMixer;
    cJXNetMessage mSendMessage;
};
