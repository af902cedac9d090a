#include "StageBox/Core/SceneSafeManager.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/QuentaIdentification.h"

#include <cstring>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

constexpr int INPUT_RECORD = static_cast<int>(cFilter::INPUT_RECORD_SIZE);
constexpr int MIX_RECORD = static_cast<int>(cFilter::MIX_RECORD_SIZE);
constexpr int FX_RETURN_RECORD = static_cast<int>(cFilter::FX_RETURN_RECORD_SIZE);

// Record bytes that route a sender into a mix.
constexpr int SENDER_GROUP_ROUTING = 3;
constexpr int SENDER_AUX_ROUTING[3] = {67, 131, 195};
constexpr int SENDER_MATRIX_ROUTING[3] = {259, 323, 387};
constexpr int SENDER_DCA = 453;
constexpr int MIX_AUX_ROUTING[3] = {8, 72, 136};
constexpr int MIX_MATRIX_ROUTING[3] = {200, 264, 328};
constexpr int MIX_ROUTING_FIRST = 8;
constexpr int MIX_ROUTING_LAST = 425;
constexpr int MIX_DCA = 394;
constexpr int FX_SEND_DCA = 3;
constexpr int FX_SEND_LAST = 36;
constexpr int FX_RETURN_LAST = 485;

bool IsGroup(eChannelStripType t) { return t == CHANNEL_STRIP_MONO_GROUP || t == CHANNEL_STRIP_STEREO_GROUP; }
bool IsAuxOrFXSend(eChannelStripType t)
{
    return t == CHANNEL_STRIP_MONO_AUX || t == CHANNEL_STRIP_STEREO_AUX || t == CHANNEL_STRIP_MONO_FX_SEND
        || t == CHANNEL_STRIP_STEREO_FX_SEND;
}
bool IsMatrix(eChannelStripType t) { return t == CHANNEL_STRIP_MONO_MATRIX || t == CHANNEL_STRIP_STEREO_MATRIX; }
} // namespace

cSceneSafeManager::cSceneSafeManager(const char* name, cNonVolatileStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
{
    if (storage != nullptr)
    {
        mStartGuard = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), name));
        mSafes = static_cast<cFilter*>(storage->AllocateBBSRAM(sizeof(cFilter), name));
        mEndGuard = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), name));
    }
    bool valid = false;
    if (mStartGuard != nullptr && mSafes != nullptr && mEndGuard != nullptr)
        valid = storage->ValidateBBSRAMBlock(mStartGuard, START_GUARD, mEndGuard, END_GUARD);
    else
    {
        // Without parameter memory the set still works; it starts from the defaults every time.
        mStartGuard = &mFallbackGuards[0];
        mSafes = &mFallback;
        mEndGuard = &mFallbackGuards[1];
    }
    if (!valid)
        WriteDefaults();
    RecomputeSummaries();
}

cSceneSafeManager::~cSceneSafeManager()
{
    UnregisterNetworkObject();
}

void cSceneSafeManager::WriteDefaults()
{
    std::memset(static_cast<void*>(mSafes), 0, sizeof(cFilter));
    // The input patching is kept through a recall until the user says otherwise.
    mSafes->GetGlobalRecord()[3] = 1;
    mSafes->mMixerConfiguration = CurrentMixer();
    *mStartGuard = START_GUARD;
    *mEndGuard = END_GUARD;
}

void cSceneSafeManager::SetConfigurationSources(const sMixerConfigurationSettings* mixer,
                                                const sInputConfigurationSettings* inputs)
{
    mMixerSource = mixer;
    mInputSource = inputs;
}

const sMixerConfigurationSettings& cSceneSafeManager::CurrentMixer() const
{
    static const sMixerConfigurationSettings empty;
    if (mMixerSource != nullptr)
        return *mMixerSource;
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetMixerConfiguration() : empty;
}

const sInputConfigurationSettings& cSceneSafeManager::CurrentInputs() const
{
    static const sInputConfigurationSettings empty;
    if (mInputSource != nullptr)
        return *mInputSource;
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetInputConfiguration() : empty;
}

void cSceneSafeManager::UpdateMixerConfiguration()
{
    mSafes->UpdateMixerConfiguration(CurrentMixer());
}

// ---------------------------------------------------------------------------------------
// Messages

void cSceneSafeManager::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == M_ALL_SET_CURRENT_STORE)
        ReceiveStatus(message);
    else if (method == M_ALL_GET_CURRENT_STORE)
        SendStatus(message);
    else if (method == P_IGNORED)
        return;
    else if (method >= P_INPUT_BLOCK && method < P_GLOBAL_BLOCK)
        ReceiveBlock(message);
    else if (method == P_GLOBAL_BLOCK)
        ReceiveGlobalBlock(message);
    else if (method >= P_INPUT_ALL_SAFE && method <= P_LAST)
        ReceiveSwitch(message);
    else
        cNetObject::EntrypointMessage(message);
}

void cSceneSafeManager::ReceiveBlock(cJXNetMessage& message)
{
    bool read = false;
    switch (message.mMethod)
    {
    case P_INPUT_BLOCK: read = mSafes->GetInputSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case P_MIX_BLOCK: read = mSafes->GetMixSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case P_FX_UNIT_BLOCK: read = mSafes->GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case P_FX_SEND_BLOCK: read = mSafes->GetFXSendSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case P_FX_RETURN_BLOCK: read = mSafes->GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case P_DCA_BLOCK: read = mSafes->GetDCASceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    default: break;
    }
    if (!read)
    {
        LogError(JX_HERE, "%s: safes block %d too short, length %d", mObjectName, message.mMethod, message.mLength);
        return;
    }
    // The summaries wait for the global block, which closes a complete set.
    SendToInformList(message);
}

void cSceneSafeManager::ReceiveGlobalBlock(cJXNetMessage& message)
{
    UBYTE before[SOCKET_BYTES];
    std::memcpy(before, SocketBytes(), SOCKET_BYTES);
    if (!mSafes->GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(message, 0))
    {
        LogError(JX_HERE, "%s: safes block %d too short, length %d", mObjectName, message.mMethod, message.mLength);
        return;
    }
    const UBYTE* after = SocketBytes();
    for (int i = 0; i < SOCKET_BYTES; ++i)
        if (after[i] != before[i])
            InformByte(static_cast<UWORD>(P_RACK_SOCKET_SAFE + i), after[i]);
    SendToInformList(message);
    RecomputeSummaries();
}

// The socket bytes follow the global record: the local, expander and I/O Port preamp arrays,
// addressed from the whole block so an index never leaves the object it was taken from.
UBYTE* cSceneSafeManager::SocketBytes()
{
    UBYTE* block = mSafes->GetData();
    return block + (reinterpret_cast<UBYTE*>(mSafes->mLocalInputPreamps) - block);
}

void cSceneSafeManager::ReceiveSwitch(cJXNetMessage& message)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s: safe switch %d without a value", mObjectName, message.mMethod);
        return;
    }
    const UBYTE value = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
    const UWORD method = message.mMethod;
    if (method >= P_RACK_SOCKET_SAFE)
    {
        SocketBytes()[method - P_RACK_SOCKET_SAFE] = value;
        InformBlock(P_GLOBAL_BLOCK);
        SendToInformList(message);
        return;
    }
    if (method >= P_DCA_ALL_SAFE)
    {
        SetDCAAllSafe(method - P_DCA_ALL_SAFE, value);
        for (UWORD block : {P_INPUT_BLOCK, P_MIX_BLOCK, P_FX_SEND_BLOCK, P_FX_RETURN_BLOCK, P_DCA_BLOCK})
            InformBlock(block);
    }
    else if (method >= P_FX_RETURN_ALL_SAFE)
    {
        SetFXReturnAllSafe(method - P_FX_RETURN_ALL_SAFE, value);
        InformBlock(P_FX_RETURN_BLOCK);
    }
    else if (method >= P_FX_SEND_ALL_SAFE)
    {
        SetFXSendAllSafe(method - P_FX_SEND_ALL_SAFE, value);
        for (UWORD block : {P_INPUT_BLOCK, P_FX_SEND_BLOCK, P_FX_RETURN_BLOCK, P_MIX_BLOCK})
            InformBlock(block);
    }
    else if (method >= P_MIX_ALL_SAFE)
    {
        SetMixAllSafe(method - P_MIX_ALL_SAFE, value);
        for (UWORD block : {P_INPUT_BLOCK, P_FX_RETURN_BLOCK, P_MIX_BLOCK})
            InformBlock(block);
    }
    else
    {
        SetInputAllSafe(method - P_INPUT_ALL_SAFE, value);
        InformBlock(P_INPUT_BLOCK);
    }
    RecomputeSummaries();
    SendToInformList(message);
}

void cSceneSafeManager::ReceiveStatus(const cJXNetMessage& message)
{
    // A status run belongs to the sender that opened it; a version message from anyone
    // starts a new run.
    const bool opening = message.mLength == 1 && message.GetUBYTE(0) == STATUS_VERSION;
    if (mStatusCounter != 0 && !opening
        && (message.mConnectionId != mStatusConnection || message.mSource != mStatusSource))
    {
        LogError(JX_HERE, "%s: status part from another sender refused", mObjectName);
        return;
    }
    if (opening)
    {
        mStatusCounter = 1;
        mStatusConnection = message.mConnectionId;
        mStatusSource = message.mSource;
    }
    else if (mStatusCounter == 0)
        LogError(JX_HERE, "Version mismatch");
    else if (mStatusCounter <= 7)
    {
        if (message.mLength != StatusPartLength(mStatusCounter))
        {
            LogError(JX_HERE, "%s: status part %d has length %d", mObjectName, mStatusCounter, message.mLength);
            mStatusCounter = 0;
        }
        else
        {
            FillFromStatusPart(mStatusCounter, message);
            ++mStatusCounter;
        }
    }
    else
    {
        if (message.mLength != cFilter::GetMixerConfigurationMessageSize())
            LogError(JX_HERE, "%s: status part %d has length %d", mObjectName, mStatusCounter, message.mLength);
        // Whatever configuration the status was made for, the set now describes today's.
        mSafes->mMixerConfiguration = CurrentMixer();
        mStatusCounter = 0;
    }
    RecomputeSummaries();
    for (UWORD block = P_INPUT_BLOCK; block <= P_GLOBAL_BLOCK; ++block)
        InformBlock(block);
}

UWORD cSceneSafeManager::StatusPartLength(UBYTE counter)
{
    switch (counter)
    {
    case 1: return cFilter::GetInputMessageSize();
    case 2: return cFilter::GetMixMessageSize();
    case 3: return cFilter::GetFXUnitMessageSize();
    case 4: return cFilter::GetFXSendMessageSize();
    case 5: return cFilter::GetFXReturnMessageSize();
    case 6: return cFilter::GetDCAMessageSize();
    default: return cFilter::GetGlobalMessageSize();
    }
}

void cSceneSafeManager::FillFromStatusPart(UBYTE counter, const cJXNetMessage& message)
{
    switch (counter)
    {
    case 1: mSafes->GetInputSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case 2: mSafes->GetMixSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case 3: mSafes->GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case 4: mSafes->GetFXSendSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case 5: mSafes->GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    case 6: mSafes->GetDCASceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    default: mSafes->GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(message, 0); break;
    }
}

void cSceneSafeManager::RemoveConnection(UWORD connectionId, bool lostComms)
{
    if (mStatusCounter != 0 && connectionId == mStatusConnection)
        mStatusCounter = 0;
    cNetObject::RemoveConnection(connectionId, lostComms);
}

void cSceneSafeManager::SendStatus(const cJXNetMessage& request)
{
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetLength(1);
    mReplyMessage.SetUBYTE(STATUS_VERSION, 0);
    Send(mReplyMessage);
    for (UWORD block = P_INPUT_BLOCK; block <= P_GLOBAL_BLOCK; ++block)
    {
        FillBlock(block, mReplyMessage);
        Send(mReplyMessage);
    }
    mSafes->AddMixerConfigurationToJXNetMessage(mReplyMessage);
    Send(mReplyMessage);
}

void cSceneSafeManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod >= P_INPUT_BLOCK && sourceMethod <= P_GLOBAL_BLOCK)
    {
        FillBlock(sourceMethod, mReplyMessage);
        mReplyMessage.mConnectionId = connectionId;
        mReplyMessage.mDestination = handle;
        mReplyMessage.mSource = mHandle;
        mReplyMessage.mMethod = destinationMethod;
        Send(mReplyMessage);
        return;
    }
    UBYTE value = 0;
    if (sourceMethod >= P_RACK_SOCKET_SAFE && sourceMethod <= P_LAST)
        value = SocketBytes()[sourceMethod - P_RACK_SOCKET_SAFE];
    else if (sourceMethod >= P_DCA_ALL_SAFE && sourceMethod < P_RACK_SOCKET_SAFE)
        value = mDCASummary[sourceMethod - P_DCA_ALL_SAFE];
    else if (sourceMethod >= P_FX_RETURN_ALL_SAFE && sourceMethod < P_DCA_ALL_SAFE)
        value = mFXReturnSummary[sourceMethod - P_FX_RETURN_ALL_SAFE];
    else if (sourceMethod >= P_FX_SEND_ALL_SAFE && sourceMethod < P_FX_RETURN_ALL_SAFE)
        value = mFXSendSummary[sourceMethod - P_FX_SEND_ALL_SAFE];
    else if (sourceMethod >= P_MIX_ALL_SAFE && sourceMethod < P_FX_SEND_ALL_SAFE)
        value = mMixSummary[sourceMethod - P_MIX_ALL_SAFE];
    else if (sourceMethod >= P_INPUT_ALL_SAFE && sourceMethod < P_MIX_ALL_SAFE)
        value = mInputSummary[sourceMethod - P_INPUT_ALL_SAFE];
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, value);
}

void cSceneSafeManager::FillBlock(UWORD method, cJXNetMessage& message) const
{
    switch (method)
    {
    case P_INPUT_BLOCK: mSafes->AddInputSceneSafesOrRecallFilterToJXNetMessage(message); break;
    case P_MIX_BLOCK: mSafes->AddMixSceneSafesOrRecallFilterToJXNetMessage(message); break;
    case P_FX_UNIT_BLOCK: mSafes->AddFXUnitSceneSafesOrRecallFilterToJXNetMessage(message); break;
    case P_FX_SEND_BLOCK: mSafes->AddFXSendSceneSafesOrRecallFilterToJXNetMessage(message); break;
    case P_FX_RETURN_BLOCK: mSafes->AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(message); break;
    case P_DCA_BLOCK: mSafes->AddDCASceneSafesOrRecallFilterToJXNetMessage(message); break;
    default: mSafes->AddGlobalSceneSafesOrRecallFilterToJXNetMessage(message); break;
    }
}

void cSceneSafeManager::InformBlock(UWORD method)
{
    FillBlock(method, mInformMessage);
    mInformMessage.mMethod = method;
    mInformMessage.mSource = mHandle;
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    SendToInformList(mInformMessage);
}

void cSceneSafeManager::InformByte(UWORD method, UBYTE value)
{
    mInformMessage.SetLength(1);
    mInformMessage.SetUBYTE(value, 0);
    mInformMessage.mMethod = method;
    mInformMessage.mSource = mHandle;
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    SendToInformList(mInformMessage);
}

void cSceneSafeManager::RecomputeSummaries()
{
    const sMixerConfigurationSettings& mixer = CurrentMixer();
    const sInputConfigurationSettings& inputs = CurrentInputs();
    auto update = [this](UBYTE& cached, bool now, UWORD method) {
        const UBYTE value = now ? 1 : 0;
        if (cached == value)
            return;
        cached = value;
        InformByte(method, value);
    };
    for (int i = 0; i < cFilter::INPUTS; ++i)
        update(mInputSummary[i], mSafes->IsInputFullySet(static_cast<UBYTE>(i), mixer, inputs),
               static_cast<UWORD>(P_INPUT_ALL_SAFE + i));
    for (int m = 0; m < cFilter::MIXES; ++m)
        update(mMixSummary[m], mSafes->IsMixFullySet(static_cast<UBYTE>(m), mixer, inputs),
               static_cast<UWORD>(P_MIX_ALL_SAFE + m));
    for (int f = 0; f < cFilter::FX_SENDS; ++f)
        update(mFXSendSummary[f], mSafes->IsFXSendFullySet(static_cast<UBYTE>(f), mixer, inputs),
               static_cast<UWORD>(P_FX_SEND_ALL_SAFE + f));
    // A return pair reports once, on its first return.
    for (int r = 0; r < cFilter::FX_RETURNS; r += 2)
        update(mFXReturnSummary[r], mSafes->IsFXReturnFullySet(static_cast<UBYTE>(r), mixer),
               static_cast<UWORD>(P_FX_RETURN_ALL_SAFE + r));
    for (int d = 0; d < cFilter::DCAS; ++d)
        update(mDCASummary[d], mSafes->IsDCAFullySet(static_cast<UBYTE>(d), mixer, inputs),
               static_cast<UWORD>(P_DCA_ALL_SAFE + d));
}

// ---------------------------------------------------------------------------------------
// All-safe writers

void cSceneSafeManager::SetInputAllSafe(int input, UBYTE value)
{
    if (input < 0 || input >= cFilter::INPUTS)
        return;
    std::memset(InputRecord(input), value, INPUT_RECORD);
    // The first input of a stereo pair speaks for both; the second only for itself.
    if (input % 2 == 0 && CurrentInputs().mStereo[input / 2] != 0)
        std::memset(InputRecord(input + 1), value, INPUT_RECORD);
}

void cSceneSafeManager::SetMixAllRoutingSafe(int mix, UBYTE value)
{
    if (mix < 0 || mix >= cFilter::MIXES)
        return;
    UBYTE* record = MixRecord(mix);
    std::memset(record + MIX_ROUTING_FIRST, value, MIX_ROUTING_LAST + 1 - MIX_ROUTING_FIRST);
}

void cSceneSafeManager::SetMixAllSafe(int mix, UBYTE value)
{
    if (mix < 0 || mix >= cFilter::MIXES)
        return;
    const sMixerConfigurationSettings& mixer = CurrentMixer();
    const bool left = mixer.IsMixNumberLeftSide(static_cast<UBYTE>(mix)) && mix + 1 < cFilter::MIXES;
    const int last = left ? mix + 1 : mix;
    for (int m = mix; m <= last; ++m)
    {
        std::memset(MixRecord(m), value, MIX_RECORD);
        SetMixAllRoutingSafe(m, value);
    }

    const eChannelStripType type = mixer.GetChannelStripTypeFromMixNumber(static_cast<UBYTE>(mix));
    auto setSenders = [&](int base) {
        for (int m = mix; m <= last; ++m)
        {
            for (int i = 0; i < cFilter::INPUTS; ++i)
                InputRecord(i)[base + m] = value;
            for (int r = 0; r < cFilter::FX_RETURNS; ++r)
                FXReturnRecord(r)[base + m] = value;
        }
    };
    auto setMixes = [&](int base) {
        for (int m = mix; m <= last; ++m)
            for (int k = 0; k < cFilter::MIXES; ++k)
                MixRecord(k)[base + m] = value;
    };
    if (IsGroup(type))
        setSenders(SENDER_GROUP_ROUTING);
    else if (IsAuxOrFXSend(type))
    {
        for (int base : SENDER_AUX_ROUTING)
            setSenders(base);
        for (int base : MIX_AUX_ROUTING)
            setMixes(base);
    }
    else if (IsMatrix(type))
    {
        for (int base : SENDER_MATRIX_ROUTING)
            setSenders(base);
        for (int base : MIX_MATRIX_ROUTING)
            setMixes(base);
    }
    else if (type != CHANNEL_STRIP_MAIN)
        LogError(JX_HERE, "Unhandled Channel Type for Mix Channel %d", mix);
}

void cSceneSafeManager::SetFXSendAllSafe(int send, UBYTE value)
{
    if (send < 0 || send >= cFilter::FX_SENDS)
        return;
    std::memset(FXSendRecord(send), value, FX_SEND_LAST + 1);
    const sMixerConfigurationSettings& mixer = CurrentMixer();
    const sChannelStripKey key = mixer.GetFXChannelStripKey(static_cast<UBYTE>(send));
    if (!mixer.DoesMixChannelExist(key))
        return;
    const int bus = mixer.GetBusNumberForMix(key);
    if (bus < 0 || bus >= cFilter::MIXES)
        return;
    // A stereo send's partner is found by its bus number: the send's index says nothing
    // about where its bus lies.
    const int last = mixer.IsMixNumberLeftSide(static_cast<UBYTE>(bus)) && bus + 1 < cFilter::MIXES ? bus + 1 : bus;
    for (int b = bus; b <= last; ++b)
    {
        for (int base : SENDER_AUX_ROUTING)
        {
            for (int i = 0; i < cFilter::INPUTS; ++i)
                InputRecord(i)[base + b] = value;
            for (int r = 0; r < cFilter::FX_RETURNS; ++r)
                FXReturnRecord(r)[base + b] = value;
        }
        for (int k = 0; k < cFilter::MIXES; ++k)
            if (IsGroup(mixer.GetChannelStripTypeFromMixNumber(static_cast<UBYTE>(k))))
                for (int base : MIX_AUX_ROUTING)
                    MixRecord(k)[base + b] = value;
    }
}

void cSceneSafeManager::SetFXReturnAllSafe(int fxReturn, UBYTE value)
{
    if (fxReturn < 0 || fxReturn >= cFilter::FX_RETURNS)
        return;
    std::memset(FXReturnRecord(fxReturn), value, FX_RETURN_LAST + 1);
    if (fxReturn % 2 == 0)
        std::memset(FXReturnRecord(fxReturn + 1), value, FX_RETURN_LAST + 1);
}

void cSceneSafeManager::SetDCAAllSafe(int dca, UBYTE value)
{
    if (dca < 0 || dca >= cFilter::DCAS)
        return;
    std::memset(DCARecord(dca), value, cFilter::DCA_RECORD_SIZE);
    for (int i = 0; i < cFilter::INPUTS; ++i)
        InputRecord(i)[SENDER_DCA + dca] = value;
    for (int r = 0; r < cFilter::FX_RETURNS; ++r)
        FXReturnRecord(r)[SENDER_DCA + dca] = value;
    for (int m = 0; m < cFilter::MIXES; ++m)
        MixRecord(m)[MIX_DCA + dca] = value;
    for (int f = 0; f < cFilter::FX_SENDS; ++f)
        FXSendRecord(f)[FX_SEND_DCA + dca] = value;
}
