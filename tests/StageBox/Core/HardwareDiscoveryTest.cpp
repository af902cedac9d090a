#include "StageBox/Core/CoreboxFPGAProgramming.h"
#include "StageBox/Core/CoreboxHardwareDiscovery.h"
#include "StageBox/Core/MixFPGAHSLinkStatusDriver.h"

#include "RecordingRack.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(CoreboxHardwareDiscovery, RevisionSelectsTheVexalinkImage)
{
    sRecordingRack rack;
    cCoreboxHardwareDiscovery discovery(&rack.mManager);
    EXPECT_EQ(rack.mManager.GetDriverCount(), 0); // registered for one pass only
    EXPECT_EQ(discovery.GetBoardRevision(), 0);
    EXPECT_FALSE(discovery.IsRevisionWithFirstVexalinkImage());
    for (int revision : {0, 2, 3, 4, 16, 17, 18, 19, 255})
    {
        discovery.SetBoardRevision(static_cast<UBYTE>(revision));
        EXPECT_EQ(discovery.IsRevisionWithFirstVexalinkImage(), revision == 3 || revision == 17) << revision;
    }
}

namespace
{
struct sLoads
{
    std::vector<sFPGALoaderArguments> mCalls;
    std::vector<bool> mImagesZero;
    std::vector<int> mPin17AtLoad;
    size_t mFailAt = 99;
    cRecordingUSBDevice* mDevice = nullptr;

    tFPGALoadFunction Function()
    {
        return [this](cUSBManager*, const sFPGALoaderArguments& a) {
            bool zero = true;
            for (ULONG i = 0; a.mImage != nullptr && i < a.mImageSize; i += 4096)
                zero = zero && a.mImage[i] == 0;
            mImagesZero.push_back(zero && (a.mImageSize == 0) == (a.mImage == nullptr));
            mPin17AtLoad.push_back(mDevice->PortPinState(17));
            mCalls.push_back(a);
            return mCalls.size() - 1 != mFailAt;
        };
    }
};
} // namespace

TEST(CoreboxFPGAProgramming, LoadsTheFiveImagesInOrder)
{
    cLogCapture log;
    sRecordingRack rack;
    sLoads loads;
    loads.mDevice = &rack.mDevice;
    cCoreboxFPGAProgramming programming(&rack.mManager, false, loads.Function());
    EXPECT_EQ(programming.GetStatus(), cCoreboxFPGAProgramming::STATUS_OK);
    EXPECT_EQ(rack.mManager.GetDriverCount(), 0);
    ASSERT_EQ(loads.mCalls.size(), 5u);
    const UBYTE targets[5] = {14, 9, 12, 58, 23};
    const ULONG sizes[5] = {0, 464476, 464196, 341160, 801462};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(loads.mCalls[i].mTargetId, targets[i]);
        EXPECT_EQ(loads.mCalls[i].mImageSize, sizes[i]);
        EXPECT_TRUE(loads.mCalls[i].mNoWait);
        EXPECT_TRUE(loads.mImagesZero[i]);
    }
    EXPECT_EQ(loads.mCalls[4].mFirstWord, 3072);
    EXPECT_EQ(loads.mCalls[3].mInitPin, 128);
    EXPECT_EQ(loads.mPin17AtLoad[3], 0);
    EXPECT_EQ(loads.mPin17AtLoad[4], 1);
    EXPECT_EQ(rack.mDevice.PortPinState(11), 1);
    EXPECT_EQ(rack.mDevice.PortPinState(73), 0);
    EXPECT_TRUE(log.Reports().empty());

    sLoads first;
    first.mDevice = &rack.mDevice;
    cCoreboxFPGAProgramming firstImage(&rack.mManager, true, first.Function());
    EXPECT_EQ(first.mCalls[1].mImageSize, 340884u);
}

TEST(CoreboxFPGAProgramming, FailureStopsTheSequence)
{
    cLogCapture log;
    sRecordingRack rack;
    sLoads loads;
    loads.mDevice = &rack.mDevice;
    loads.mFailAt = 2;
    cCoreboxFPGAProgramming programming(&rack.mManager, false, loads.Function());
    EXPECT_EQ(programming.GetStatus(), cCoreboxFPGAProgramming::STATUS_VARLIN_FAILED);
    EXPECT_TRUE(log.Contains("Varlin FPGA Programming failed"));
    EXPECT_EQ(loads.mCalls.size(), 3u);
    EXPECT_EQ(rack.mDevice.PortPinState(17), 0);

    cLogCapture second;
    cCoreboxFPGAProgramming noLoader(&rack.mManager, false);
    EXPECT_EQ(noLoader.GetStatus(), cCoreboxFPGAProgramming::STATUS_MIX_FAILED);
    EXPECT_TRUE(second.Contains("Mix FPGA Programming failed"));
}

TEST(MixFPGAHSLinkStatusDriver, LEDMaskAndSteps)
{
    sRecordingRack rack;
    cMixFPGAHSLinkStatusDriver driver(&rack.mManager);
    EXPECT_EQ(driver.GetLEDMask(), 7);
    EXPECT_EQ(rack.mManager.GetDriverPriority(0), 21);
    driver.SetLinkLEDs(2);
    EXPECT_EQ(driver.GetLEDMask(), 0x17);
    driver.SetLinkLEDs(31);
    EXPECT_EQ(driver.GetLEDMask(), 255);
    EXPECT_TRUE(driver.IsLEDUpdatePending());

    // Every 250th tick: first the status poll, then (an update pending) the LED mask.
    for (int i = 0; i < 249; ++i)
        rack.mManager.TickDrivers();
    EXPECT_EQ(rack.mDevice.FrameCount(), 0u);
    rack.mManager.TickDrivers();
    ASSERT_EQ(rack.mDevice.FrameCount(), 1u);
    cRecordingUSBDevice::tFrame poll = Bytes({0x00, 0x18, 0x02, 0x00, 0x00, 0x00, 0x0E, 0x5F, 0x00, 0x00, 0xE0});
    poll.resize(24, 0);
    EXPECT_EQ(rack.mDevice.Frames()[0], poll);
    EXPECT_EQ(driver.GetStep(), cMixFPGAHSLinkStatusDriver::STEP_WRITE_LEDS);
    for (int i = 0; i < 250; ++i)
        rack.mManager.TickDrivers();
    ASSERT_EQ(rack.mDevice.FrameCount(), 2u);
    EXPECT_EQ(rack.mDevice.Frames()[1],
              Bytes({0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x5F, 0x01, 0x00, 0xE1, 0x00, 0x00, 0x00, 0xFF}));
    EXPECT_FALSE(driver.IsLEDUpdatePending());
    EXPECT_EQ(driver.GetStep(), cMixFPGAHSLinkStatusDriver::STEP_POLL_STATUS);

    sPCRack pc;
    cMixFPGAHSLinkStatusDriver idle(&pc.mManager);
    idle.SetRequest(true);
    EXPECT_FALSE(idle.USBSetup());
}
