#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <type_traits>

// What the processing blocks' objects and intermediates share in telling their subscribers:
// a scratch message of their own for fresh inform messages, and the passing on of a message
// (through an audio object's inform flag where the base is one).
template <typename tBase> class cInformingObject : public tBase
{
public:
    using tBase::tBase;

protected:
    // Passes a message on to the subscribers of its method; the sender of a received message
    // is left out.
    void PassOn(const cJXNetMessage& message)
    {
        if constexpr (std::is_base_of<cAudioObject, tBase>::value)
            this->Inform(message);
        else
            this->SendToInformList(message);
    }
    // A fresh inform message of the object, filled by the caller and then sent with SendInform.
    cJXNetMessage& StartInform(UWORD method, UWORD length)
    {
        return PrepareInform(mOutgoing, this->mHandle, method, length);
    }
    void SendInform() { PassOn(mOutgoing); }
    void InformUBYTE(UWORD method, UBYTE value)
    {
        StartInform(method, 1).SetUBYTE(value, 0);
        SendInform();
    }
    void InformUWORD(UWORD method, UWORD value)
    {
        StartInform(method, 2).SetUWORD(value, 0);
        SendInform();
    }

    cJXNetMessage mOutgoing;
};
