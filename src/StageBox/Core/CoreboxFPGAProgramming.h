#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <functional>

// What the FPGA loader is given for one image, in the loader's argument order.
struct sFPGALoaderArguments
{
    UBYTE mTargetId;
    const UBYTE* mImage;
    ULONG mImageSize;
    bool mFirstFlag;
    UBYTE mFirstValue;
    bool mNoWait;
    UBYTE mValues[4];
    UBYTE mProgramPin;
    UBYTE mInitPin;
    UBYTE mDonePin;
    UBYTE mSecondValue;
    UWORD mFirstWord;
    UWORD mSecondWord;
    UBYTE mLastValue;
};

// Loads one FPGA image and gives the loader's success flag. The I/O hardware layer supplies
// it; this layer does not know the loader itself.
typedef std::function<bool(cUSBManager*, const sFPGALoaderArguments&)> tFPGALoadFunction;

// Loads the rack's five FPGA images one after another and reports the first that failed.
class cCoreboxFPGAProgramming : public cUSBDriverBase
{
public:
    enum eStatus : ULONG
    {
        STATUS_OK = 0,
        STATUS_MIX_FAILED = 7,
        STATUS_VEXALINK_FAILED = 8,
        STATUS_VARLIN_FAILED = 9,
        STATUS_AUDIO_SLAVE_FAILED = 10,
        STATUS_DSP_FX_FAILED = 11,
    };
    static constexpr ULONG FIRST_VEXALINK_IMAGE_SIZE = 340884;
    static constexpr ULONG SECOND_VEXALINK_IMAGE_SIZE = 464476;

    cCoreboxFPGAProgramming(cUSBManager* manager, bool firstVexalinkImage, tFPGALoadFunction load = nullptr);
    ~cCoreboxFPGAProgramming() override;

    bool USBSetup() override { return !mDone; }
    void USBReturn() override { mDone = true; }

    ULONG GetStatus() const { return mStatus; }
    bool IsLaterBoard() const { return mLaterBoard; }
    UBYTE GetBoardRevision() const { return mBoardRevision; }

private:
    bool Load(const tFPGALoadFunction& load, sFPGALoaderArguments arguments);

    UBYTE mBoardRevision = 0;
    bool mDone = false;
    bool mLaterBoard = false;
    ULONG mStatus = STATUS_OK;
};
