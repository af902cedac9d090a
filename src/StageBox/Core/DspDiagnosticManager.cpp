#include "StageBox/Core/DspDiagnosticManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/DSPM5637x.h"

namespace
{
constexpr UWORD kGetLength = 6;
constexpr UWORD kSetLength = 10;
constexpr ULONG kMemoryWords = 0x10000;
} // namespace

cDspDiagnosticManager::cDspDiagnosticManager(cDSPM5637x* const* monitor, cDSPM5637x* const* fx)
    : cNetObject("DSP Diagnostic Manager", 0), mMonitorDSPs(monitor), mFxDSPs(fx)
{
}

cDspDiagnosticManager::~cDspDiagnosticManager()
{
    UnregisterNetworkObject();
}

void cDspDiagnosticManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case GET_DSP_INFO:
        GetDSPInfo(message);
        break;
    case SET_DSP_VALUE:
        SetDSPValue(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

cDSPM5637x* cDspDiagnosticManager::GetDSP(UBYTE number) const
{
    if (number >= NUMBER_OF_DSPS)
    {
        LogError(JX_HERE, "DSP number out-of-range, DSP Number = %d", number);
        return nullptr;
    }
    if (number < 2)
        return mMonitorDSPs != nullptr ? mMonitorDSPs[number] : nullptr;
    return mFxDSPs != nullptr ? mFxDSPs[number - 2] : nullptr;
}

bool cDspDiagnosticManager::CheckRange(UWORD start, UWORD count) const
{
    if (static_cast<ULONG>(start) + count <= kMemoryWords)
        return true;
    LogError(JX_HERE, "DSP memory range out-of-range, start 0x%X, count %d", start, count);
    return false;
}

void cDspDiagnosticManager::GetDSPInfo(const cJXNetMessage& message)
{
    if (message.mLength < kGetLength)
    {
        LogError(JX_HERE, "GetDSPInfo message too short, length %d", message.mLength);
        return;
    }
    const UBYTE number = message.GetUBYTE(0);
    const UBYTE memory = message.GetUBYTE(1);
    const UWORD start = message.GetUWORD(2);
    UWORD count = message.GetUWORD(4);
    cDSPM5637x* dsp = GetDSP(number);
    if (dsp == nullptr || !CheckRange(start, count))
        return;
    if (count > MAXIMUM_READ_COUNT)
    {
        LogWarning(JX_HERE, "GetDSPInfo count %d capped to %d", count, MAXIMUM_READ_COUNT);
        count = MAXIMUM_READ_COUNT;
    }

    mReplyMessage.SetLength(static_cast<UWORD>(4 + 4 * count));
    mReplyMessage.mConnectionId = message.mConnectionId;
    mReplyMessage.mDestination = message.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetUWORD(start, 0);
    mReplyMessage.SetUWORD(count, 2);
    UWORD address = start;
    for (UWORD i = 0; i < count; ++i)
    {
        ULONG value = 0;
        switch (memory)
        {
        case MEMORY_P:
            value = dsp->ReadULONGPMem(address++);
            break;
        case MEMORY_X:
            value = dsp->ReadULONGXMem(address++);
            break;
        case MEMORY_Y:
            value = dsp->ReadULONGYMem(address++);
            break;
        default:
            break;
        }
        mReplyMessage.SetULONG(value, static_cast<UWORD>(4 + 4 * i));
    }
    Send(mReplyMessage);
}

void cDspDiagnosticManager::SetDSPValue(const cJXNetMessage& message)
{
    if (message.mLength < kSetLength)
    {
        LogError(JX_HERE, "SetDSPValue message too short, length %d", message.mLength);
        return;
    }
    const UBYTE number = message.GetUBYTE(0);
    const UBYTE memory = message.GetUBYTE(1);
    const UWORD start = message.GetUWORD(2);
    const UWORD count = message.GetUWORD(4);
    const ULONG value = message.GetULONG(6);
    cDSPM5637x* dsp = GetDSP(number);
    if (dsp == nullptr || !CheckRange(start, count))
        return;
    for (UWORD i = 0; i < count; ++i)
    {
        const ULONG address = static_cast<ULONG>(start) + i;
        switch (memory)
        {
        case MEMORY_P:
            dsp->WriteULONGPMem(address, value);
            break;
        case MEMORY_X:
            dsp->WriteULONGXMem(address, value);
            break;
        case MEMORY_Y:
            dsp->WriteULONGYMem(address, value);
            break;
        default:
            return;
        }
    }
}
