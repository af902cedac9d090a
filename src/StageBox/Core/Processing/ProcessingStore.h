#pragma once

#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/InformingObject.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <utility>

// The store side shared by the parameter objects of the processing blocks, over either base
// (cAudioObject or cNetObject): the scene-safe, tracking and changed flags and the system
// methods that read, write and track the store. Parameter messages and object commands go
// to ParameterMessage; what it does not take goes to the base.
template <typename tBase> class cProcessingStore : public cInformingObject<tBase>
{
public:
    // answersTracking: whether methods 15 and 18 are this object's (else the base's).
    template <typename... tArguments>
    explicit cProcessingStore(bool answersTracking, tArguments&&... arguments)
        : cInformingObject<tBase>(std::forward<tArguments>(arguments)...), mAnswersTracking(answersTracking)
    {
    }

    void EntrypointMessage(cJXNetMessage& message) override
    {
        switch (message.mMethod)
        {
        case M_ALL_SET_CURRENT_STORE:
            SetStatus(message);
            return;
        case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
            if (mSceneSafe == 0)
                SetStatus(message);
            return;
        case M_ALL_GET_CURRENT_STORE:
            ReplyStatus(message);
            return;
        case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
            CopyDefaultToCurrent();
            return;
        case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
            if (!mAnswersTracking)
                break;
            if (mTracking == 0 || mChanged != 0)
                ReplyStatus(message);
            else
                this->SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return;
        case M_CURRENT_STORE_TRACKING_CHANGES:
            if (!mAnswersTracking)
                break;
            if (!HasPayload(JX_HERE, this->mObjectName, message, 1))
                return;
            mTracking = message.GetUBYTE(0) != 0 ? 1 : 0;
            mChanged = 0;
            return;
        default:
            if (ParameterMessage(message))
                return;
            break;
        }
        tBase::EntrypointMessage(message);
    }

    // Written only by the driver (its set-safe and reset operations).
    void SetSceneSafe(UBYTE safe) { mSceneSafe = safe; }
    UBYTE GetSceneSafe() const { return mSceneSafe; }
    bool IsTracking() const { return mTracking != 0; }
    bool HasChanged() const { return mChanged != 0; }

protected:
    // The status message of method 10 or 14.
    virtual void SetStatus(const cJXNetMessage& message) = 0;
    // Fills the status message (payload and length) for methods 11 and 15.
    virtual void BuildStatus(cJXNetMessage& status) = 0;
    // Method 12.
    virtual void CopyDefaultToCurrent() = 0;
    // True when the method was this object's.
    virtual bool ParameterMessage(cJXNetMessage& message) = 0;

    void ReplyStatus(const cJXNetMessage& request)
    {
        BuildStatus(this->mReplyMessage);
        this->mReplyMessage.mConnectionId = request.mConnectionId;
        this->mReplyMessage.mDestination = request.mSource;
        this->mReplyMessage.mMethod = M_REPLY_OK;
        Send(this->mReplyMessage);
    }

    cJXNetMessage& StartReply(UWORD connectionId, UWORD handle, UWORD method, UWORD length)
    {
        return PrepareReply(this->mReplyMessage, connectionId, handle, method, length);
    }

    void MarkChanged() { mChanged = 1; }
    void ClearStoreFlags()
    {
        mSceneSafe = 0;
        mTracking = 0;
    }

    UBYTE mSceneSafe = 0;
    UBYTE mTracking = 0;
    UBYTE mChanged = 0;

private:
    bool mAnswersTracking;
};
