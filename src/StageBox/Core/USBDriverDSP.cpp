#include "StageBox/Core/USBDriverDSP.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"

#include <cstring>

namespace
{
constexpr UBYTE kPriority = 16;
constexpr UBYTE kPeriod = 0;
constexpr size_t kFrameLength = 26;
constexpr UBYTE kDirectionWrite = 0x41;
constexpr UBYTE kDirectionRead = 0x40;

UWORD NextIndex(UWORD index)
{
    return static_cast<UWORD>((index + 1) % cUSBDriverDSP::RING_SIZE);
}

void PutLittleEndian(UBYTE* at, ULONG value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<UBYTE>(value >> (8 * i));
}
} // namespace

cUSBDriverDSP::cUSBDriverDSP(cUSBManager* manager, UBYTE busAddress)
    : cUSBDriverBase(manager), mBusAddress(busAddress)
{
    for (sRing& ring : mRings)
        ring.mEntries.reset(new sCommand[RING_SIZE]());
    AddToManager(kPriority, kPeriod);
}

cUSBDriverDSP::~cUSBDriverDSP()
{
    RemoveFromManager();
}

void cUSBDriverDSP::QueueCommand(ULONG command, ULONG value, UBYTE ring)
{
    if (ring > 1)
    {
        LogError(JX_HERE, "DSP command ring %d out of range", ring);
        return;
    }
    ULONG lapped = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        if (!mEnabled)
            return;
        sRing& r = mRings[ring];
        r.mEntries[r.mWriteIndex] = {command, value};
        r.mWriteIndex = NextIndex(r.mWriteIndex);
        // Catching up with the reader makes every unread entry look sent; on the PC nothing
        // is ever sent, so only a real device makes this worth telling.
        if (r.mWriteIndex == r.mReadIndex && IsDeviceOpen())
            lapped = ++r.mOverflows;
    }
    if (lapped != 0)
        LogError(JX_HERE, "DSP command ring %d of bus 0x%02X overflowed, %lu time(s)", ring, mBusAddress,
                 static_cast<unsigned long>(lapped));
}

ULONG cUSBDriverDSP::GetReadResult(UBYTE ring)
{
    if (ring > 1)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mRings[ring].mReadResult;
}

void cUSBDriverDSP::SetSuspended(bool suspended)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mEnabled = !suspended;
    if (!suspended)
        mSuspended = false;
}

bool cUSBDriverDSP::USBSetup()
{
    return IsDeviceOpen() && CheckDSPCommandBuffers();
}

bool cUSBDriverDSP::CheckDSPCommandBuffers()
{
    // Manager first, then driver: the order the service loop takes them in.
    std::unique_lock<std::recursive_mutex> managerLock;
    if (mUSBManager != nullptr)
        managerLock = std::unique_lock<std::recursive_mutex>(mUSBManager->GetMutex());
    std::lock_guard<std::recursive_mutex> lock(mMutex);

    UBYTE frame[kFrameLength] = {0x00, 0x1A, 0x02, 0x00, 0x00, 0x00, 0x10, mBusAddress, kDirectionWrite, 0x00};
    mTransactionExpectsRead = false;
    bool anything = false;
    for (int i = 0; i < 2; ++i)
    {
        sRing& r = mRings[i];
        UBYTE* slot = frame + 10 + 8 * i;
        if (r.mReadIndex == r.mWriteIndex)
            r.mPending = false;
        else
        {
            anything = true;
            r.mPending = true;
            if (mEnabled)
            {
                const sCommand& entry = r.mEntries[r.mReadIndex];
                PutLittleEndian(slot, entry.mCommand);
                PutLittleEndian(slot + 4, entry.mValue);
                if ((entry.mCommand & READ_COMMAND_BIT) != 0)
                    r.mReadBack = true;
            }
        }
        if (r.mReadBack)
            mTransactionExpectsRead = true;
    }
    if (!anything)
    {
        if (!mEnabled)
            mSuspended = true;
        return false;
    }
    frame[8] = mTransactionExpectsRead ? kDirectionRead : kDirectionWrite;
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
    return true;
}

void cUSBDriverDSP::USBReturn()
{
    std::unique_lock<std::recursive_mutex> managerLock;
    if (mUSBManager != nullptr)
        managerLock = std::unique_lock<std::recursive_mutex>(mUSBManager->GetMutex());
    std::lock_guard<std::recursive_mutex> lock(mMutex);

    ULONG values[2] = {0, 0};
    bool haveValues = false;
    if (mTransactionExpectsRead && IsDeviceOpen() && mUSBManager != nullptr)
    {
        UBYTE reply[8] = {0};
        haveValues = mUSBManager->ReadFromDevice(reply, sizeof reply);
        if (haveValues)
            std::memcpy(values, reply, sizeof reply);
    }
    for (int i = 0; i < 2; ++i)
    {
        sRing& r = mRings[i];
        if (!r.mPending || r.mReadIndex == r.mWriteIndex)
            continue;
        if (r.mReadBack)
        {
            // A failed read keeps the last value, as a device that gave nothing would.
            if (haveValues)
                r.mReadResult = values[i];
            r.mReadBack = false;
        }
        r.mReadIndex = NextIndex(r.mReadIndex);
        r.mPending = false;
    }
}

UWORD cUSBDriverDSP::GetWriteIndex(UBYTE ring)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return ring > 1 ? 0 : mRings[ring].mWriteIndex;
}

UWORD cUSBDriverDSP::GetReadIndex(UBYTE ring)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return ring > 1 ? 0 : mRings[ring].mReadIndex;
}

void cUSBDriverDSP::GetEntry(UBYTE ring, UWORD index, ULONG* command, ULONG* value)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const sCommand entry = (ring > 1 || index >= RING_SIZE) ? sCommand{0, 0} : mRings[ring].mEntries[index];
    if (command != nullptr)
        *command = entry.mCommand;
    if (value != nullptr)
        *value = entry.mValue;
}

ULONG cUSBDriverDSP::GetOverflowCount(UBYTE ring)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return ring > 1 ? 0 : mRings[ring].mOverflows;
}
