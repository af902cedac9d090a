#pragma once

#include "KQXCommon/USBDriverBase.h"

// Learns the rack's board revision in one service pass at construction.
class cCoreboxHardwareDiscovery : public cUSBDriverBase
{
public:
    explicit cCoreboxHardwareDiscovery(cUSBManager* manager);
    ~cCoreboxHardwareDiscovery() override;

    bool USBSetup() override { return false; }
    void USBReturn() override { mDone = true; }

    // Revisions 3 and 17 take the first of the two Vexalink images.
    bool IsRevisionWithFirstVexalinkImage() const { return mBoardRevision == 3 || mBoardRevision == 17; }
    UBYTE GetBoardRevision() const { return mBoardRevision; }
    // For the reader of a device's revision reply; nothing sets it on the PC.
    void SetBoardRevision(UBYTE revision) { mBoardRevision = revision; }
    bool IsDone() const { return mDone; }

private:
    UBYTE mBoardRevision = 0;
    bool mDone = false;
};
