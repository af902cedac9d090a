#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <memory>
#include <mutex>

// One DSP bus of the rack: a command ring per DSP chip on the bus, carried to the device
// one command per chip per transaction, with read-back of single memory words.
class cUSBDriverDSP : public cUSBDriverBase
{
public:
    static constexpr UWORD RING_SIZE = 16384;
    static constexpr ULONG READ_COMMAND_BIT = 0x200000;

    cUSBDriverDSP(cUSBManager* manager, UBYTE busAddress);
    ~cUSBDriverDSP() override;

    void QueueCommand(ULONG command, ULONG value, UBYTE ring);
    ULONG GetReadResult(UBYTE ring);

    void SetSuspended(bool suspended) override;
    // The queues go to the device only when there is one; on the PC this is always false.
    bool USBSetup() override;
    void USBReturn() override;
    // Prepares and writes one transaction; false when both rings are empty.
    bool CheckDSPCommandBuffers();

    UBYTE GetBusAddress() const { return mBusAddress; }
    bool IsEnabled() const { return mEnabled; }
    UWORD GetWriteIndex(UBYTE ring);
    UWORD GetReadIndex(UBYTE ring);
    // Command and value stored at an index of a ring.
    void GetEntry(UBYTE ring, UWORD index, ULONG* command, ULONG* value);
    // How often a ring lapped its unread entries while a device was open.
    ULONG GetOverflowCount(UBYTE ring);

private:
    struct sCommand
    {
        ULONG mCommand;
        ULONG mValue;
    };
    struct sRing
    {
        std::unique_ptr<sCommand[]> mEntries;
        UWORD mWriteIndex = 0;
        UWORD mReadIndex = 0;
        bool mPending = false;
        bool mReadBack = false;
        ULONG mReadResult = 0;
        ULONG mOverflows = 0;
    };

    std::recursive_mutex mMutex;
    UBYTE mBusAddress;
    sRing mRings[2];
    bool mTransactionExpectsRead = false;
    bool mEnabled = true;
};
