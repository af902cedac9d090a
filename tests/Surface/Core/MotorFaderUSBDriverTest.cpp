#include "Surface/Core/MotorFaderUSBDriver.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/ContCtrl.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/MotorFaderDriver.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class MotorFaderUSBDriverTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mDiscovery.SetUnitType(UNIT_TYPE_Q2400);
    }

    std::unique_ptr<cNonVolatileStorageManager> OpenStorage()
    {
        return std::make_unique<cNonVolatileStorageManager>(mDir.filePath("SRAM").toStdString().c_str(), 0x1000,
                                                            false, true);
    }

    QTemporaryDir mDir;
    cSurfaceHardwareDiscoveryBase mDiscovery;
};

TEST_F(MotorFaderUSBDriverTest, AFreshFileGetsDefaultRecordsThatSurviveARestart)
{
    std::unique_ptr<cNonVolatileStorageManager> storage = OpenStorage();
    {
        cMotorFaderUSBDriver right(mDiscovery, nullptr, storage.get(), RIGHT_BANK);
        ASSERT_EQ(8, right.GetFaderCount());
        for (UBYTE fader = 0; fader < 8; ++fader)
            EXPECT_EQ(0, std::memcmp(cMotorFaderUSBDriver::DEFAULT_RECORD, right.GetCalibrationRecord(fader), 8));
        EXPECT_EQ(nullptr, right.GetCalibrationRecord(8));
        // Faders are numbered across the banks, like the strips.
        EXPECT_STREQ("Control Surface Motor Fader 13", right.GetFaderDriver(0)->GetAudioObject()->GetObjectName());
        // A completed calibration is kept.
        right.StartCalibration();
        right.SetCalibrationLevel(2, 250);
        right.CaptureCalibrationPoint(0);
        right.EndCalibration();
        EXPECT_EQ(250, right.GetCalibrationRecord(2)[0]);
    }
    storage.reset();
    storage = OpenStorage(); // a restart: the same file, allocated in the same order
    cMotorFaderUSBDriver again(mDiscovery, nullptr, storage.get(), RIGHT_BANK);
    EXPECT_EQ(250, again.GetCalibrationRecord(2)[0]);
    EXPECT_EQ(0xC4, again.GetCalibrationRecord(2)[1]);
}

TEST_F(MotorFaderUSBDriverTest, LevelsMarkTheirFaderAndTheLockHoldsTheTransfer)
{
    cMotorFaderUSBDriver left(mDiscovery, nullptr, nullptr, LEFT_BANK);
    ASSERT_EQ(12, left.GetFaderCount());
    left.SetFaderLevel(3, 128);
    EXPECT_EQ(128, left.GetFaderLevel(3));
    EXPECT_EQ(1u << 3, left.GetMoveMask());
    // Beyond the bank: nothing.
    left.SetFaderLevel(12, 9);
    left.SetCalibrationLevel(12, 9);
    EXPECT_EQ(0, left.GetFaderLevel(12));
    EXPECT_EQ(1u << 3, left.GetMoveMask());
    EXPECT_EQ(0u, left.GetCalibrationMoveMask());

    // Not due: nothing. Locked: nothing, and the poll stays due.
    EXPECT_FALSE(left.USBSetup());
    left.SetRequest(true);
    left.SetSurfaceLocked(true);
    EXPECT_FALSE(left.USBSetup());
    EXPECT_TRUE(left.IsRequested());
    // Unlocking drives every fader back to its level with the next transfer.
    left.SetSurfaceLocked(false);
    EXPECT_EQ(0xFFFFFFFFu, left.GetMoveMask());
    EXPECT_TRUE(left.USBSetup());
    EXPECT_FALSE(left.IsRequested());
    EXPECT_EQ(0xFFFFFFFFu, left.GetTransferMask());
    // A new level takes its fader out of the last transfer.
    left.SetFaderLevel(0, 1);
    EXPECT_EQ(0xFFFFFFFEu, left.GetTransferMask());
}

TEST_F(MotorFaderUSBDriverTest, TheFaderObjectSetsAndReadsTheLevelAndNeverReportsATouch)
{
    cMotorFaderUSBDriver left(mDiscovery, nullptr, nullptr, LEFT_BANK);
    cMotorFaderDriver* fader = left.GetFaderDriver(5);
    ASSERT_NE(nullptr, fader);
    EXPECT_EQ(0, fader->GetMinimum());
    EXPECT_EQ(255, fader->GetMaximum());
    fader->SetValue(0x1C8); // only the low byte is a level
    EXPECT_EQ(0xC8, left.GetFaderLevel(5));
    EXPECT_EQ(0xC8, fader->GetValue());
    EXPECT_EQ(0, fader->GetTouched());
}

TEST_F(MotorFaderUSBDriverTest, CalibrationWalksTheFivePointsAndCanBeAbandoned)
{
    cMotorFaderUSBDriver left(mDiscovery, nullptr, nullptr, LEFT_BANK);
    left.SetFaderLevel(0, 77);

    left.StartCalibration();
    EXPECT_TRUE(left.IsCalibrating());
    // Each fader is sent to where its top point was.
    EXPECT_EQ(0xFF, left.GetCalibrationLevel(0));
    EXPECT_EQ(0xFFFu, left.GetCalibrationMoveMask());
    left.SetRequest(true);
    ASSERT_TRUE(left.USBSetup());
    EXPECT_EQ(0xFFFu, left.GetTransferMask()); // the calibration mask while calibrating

    const struct
    {
        UBYTE mPoint;
        UBYTE mMeasured;
        int mByte;
        int mNominal; // -1: none beside it
        UBYTE mNext;  // where the fader is sent next
    } points[] = {
        {0, 250, 0, -1, 0xC4}, {1, 190, 1, 196, 0x7C}, {2, 120, 3, 124, 0x3E}, {3, 60, 5, 62, 0x00}, {4, 3, 7, -1, 0x00},
    };
    for (const auto& p : points)
    {
        SCOPED_TRACE(p.mPoint);
        left.SetCalibrationLevel(4, p.mMeasured);
        left.CaptureCalibrationPoint(p.mPoint);
        EXPECT_EQ(p.mMeasured, left.GetCalibrationRecord(4)[p.mByte]);
        if (p.mNominal >= 0)
        {
            EXPECT_EQ(p.mNominal, left.GetCalibrationRecord(4)[p.mByte + 1]);
        }
        if (p.mPoint < 4)
            EXPECT_EQ(p.mNext, left.GetCalibrationLevel(4));
        else
            EXPECT_EQ(p.mMeasured, left.GetCalibrationLevel(4)); // nothing sent after the bottom
    }
    left.CaptureCalibrationPoint(5); // no such point: nothing stored

    // Abandoned: the records are as before the start.
    left.RestoreCalibration();
    EXPECT_EQ(0, std::memcmp(cMotorFaderUSBDriver::DEFAULT_RECORD, left.GetCalibrationRecord(4), 8));
    left.EndCalibration();
    EXPECT_FALSE(left.IsCalibrating());
    EXPECT_EQ(77, left.GetFaderLevel(0));
    EXPECT_EQ(0xFFFu, left.GetMoveMask());
}
} // namespace
