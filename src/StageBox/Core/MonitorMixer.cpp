#include "StageBox/Core/MonitorMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MonitorMixerDriver.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <algorithm>

cMonitorMixer::cMonitorMixer(cMonitorMixerDriver* driver, cNonVolatileStorageManager* storage,
                             cDCALevelsAndMutes* dca)
    : cInformingObject<cNetObject>("Monitor Mixer", NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mDca(dca)
    , mBlock(storage, "Monitor Mixer")
{
    mWedgeLevel = mBlock.Take<GAIN>();
    mWedgeMute = mBlock.Take<UBYTE>();
    mIEMLevel = mBlock.Take<GAIN>();
    mIEMMute = mBlock.Take<UBYTE>();
    mPFLTrim = mBlock.Take<GAIN>(TRIMMED_BUSES);
    mDimOnTalkback = mBlock.Take<UBYTE>();
    mBlock.Close();
    // The DCA object knows which buses carry a pre-fade listen, and tells this mixer when a
    // bus's listen changes.
    if (mDca != nullptr)
    {
        mPFLActive = [dca = mDca](UBYTE bus) { return dca->IsPFLActive(bus); };
        mDca->SetMonitorMixer(this);
    }
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        *mWedgeLevel = 0;
        *mWedgeMute = 0;
        *mIEMLevel = 0;
        *mIEMMute = 0;
        mPFLTrim[0] = 0;
        mPFLTrim[1] = 0;
        *mDimOnTalkback = 0;
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    WriteOutput(Wedge(), *mWedgeMute != 0 ? LEVEL_OFF : *mWedgeLevel);
    WriteOutput(IEM(), *mIEMMute != 0 ? LEVEL_OFF : *mIEMLevel);
    ApplyTrim(0);
    ApplyTrim(1);
}

void cMonitorMixer::QueueTalkbackLink()
{
    if (cSystemBuilder* builder = GetSystemBuilder())
        builder->AddLinkCommandToList("Channel Mapper", CHANNEL_MAPPER_TALKBACK_ACTIVE, mObjectName,
                                      M_TALKBACK_ACTIVE, false, false, true);
}

cMonitorMixer::~cMonitorMixer()
{
    if (mDca != nullptr && mDca->GetMonitorMixer() == this)
        mDca->SetMonitorMixer(nullptr);
    UnregisterNetworkObject();
}

void cMonitorMixer::WriteOutput(const sOutput& output, GAIN level)
{
    if (output.mWedge)
        mDriver->SetWedgeLevel(level);
    else
        mDriver->SetIEMLevel(level);
}

void cMonitorMixer::ApplyTrim(UBYTE bus)
{
    if (bus >= TRIMMED_BUSES)
        return;
    const bool preFade = mPFLActive && mPFLActive(bus);
    int gain = preFade ? mPFLTrim[bus] : 0;
    // Worked in full width and held at off: an off trim stays off when dimmed rather than
    // wrapping round to a high gain.
    if (*mDimOnTalkback != 0 && mTalkbackActive && gain != LEVEL_OFF)
        gain = std::max(gain - TALKBACK_DIM, static_cast<int>(LEVEL_OFF));
    mDriver->SetPFLTrim(bus, static_cast<GAIN>(gain));
}

void cMonitorMixer::BusListenChanged(UBYTE bus)
{
    if (bus < TRIMMED_BUSES)
        ApplyTrim(bus);
}

void cMonitorMixer::Unmute(const sOutput& output)
{
    if (*output.mMute == 0)
        return;
    *output.mMute = 0;
    WriteOutput(output, *output.mLevel);
    InformUBYTE(output.mMuteMethod, 0);
}

void cMonitorMixer::Mute(const sOutput& output)
{
    if (*output.mMute != 0)
        return;
    *output.mMute = 1;
    WriteOutput(output, LEVEL_OFF);
    InformUBYTE(output.mMuteMethod, 1);
}

void cMonitorMixer::FollowListen(bool wedge, bool iem)
{
    if (wedge)
    {
        Unmute(Wedge());
        if (iem)
            Unmute(IEM());
        else
            Mute(IEM());
    }
    else if (iem)
    {
        Unmute(IEM());
        Mute(Wedge());
    }
}

void cMonitorMixer::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_WEDGE_LEVEL:
    case M_IEM_LEVEL:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        const sOutput output = method == M_WEDGE_LEVEL ? Wedge() : IEM();
        *output.mLevel = UWORDToSWORD(message.GetUWORD(0));
        if (*output.mMute == 0)
            WriteOutput(output, *output.mLevel);
        break;
    }
    case M_WEDGE_MUTE:
    case M_IEM_MUTE:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        const sOutput output = method == M_WEDGE_MUTE ? Wedge() : IEM();
        *output.mMute = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
        WriteOutput(output, *output.mMute != 0 ? LEVEL_OFF : *output.mLevel);
        break;
    }
    case M_PFL_TRIM:
    case M_PFL_TRIM + 1:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        const UBYTE bus = static_cast<UBYTE>(method - M_PFL_TRIM);
        mPFLTrim[bus] = UWORDToSWORD(message.GetUWORD(0));
        ApplyTrim(bus);
        break;
    }
    case M_DIM_ON_TALKBACK:
    case M_TALKBACK_ACTIVE:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        const bool on = UBYTEToBool(message.GetUBYTE(0));
        if (method == M_DIM_ON_TALKBACK)
            *mDimOnTalkback = on ? 1 : 0;
        else
            mTalkbackActive = on;
        ApplyTrim(0);
        ApplyTrim(1);
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    PassOn(message);
}

void cMonitorMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case M_WEDGE_LEVEL:
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mWedgeLevel));
        return;
    case M_WEDGE_MUTE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mWedgeMute);
        return;
    case M_IEM_LEVEL:
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mIEMLevel));
        return;
    case M_IEM_MUTE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mIEMMute);
        return;
    case M_PFL_TRIM:
    case M_PFL_TRIM + 1:
        SendReplyUWORD(connectionId, handle, destinationMethod,
                       SWORDToUWORD(mPFLTrim[sourceMethod - M_PFL_TRIM]));
        return;
    case M_DIM_ON_TALKBACK:
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mDimOnTalkback);
        return;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
}
