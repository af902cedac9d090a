#include "StageBox/Core/Processing/StereoImage.h"
#include "StageBox/Core/Processing/StereoImageDriver.h"
#include "StageBox/Core/Processing/StereoImageIntermediate.h"

#include "KQXCommon/CoeffLookup.h"
#include "ProcessingFixture.h"
#include "StageBox/Core/QuentaIdentification.h"

namespace
{
constexpr int64_t kUnity = 0x10000000;

class StereoImageTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mIdentification = Make<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification;
    }
    void TearDown() override
    {
        gQuentaIdentification = nullptr;
        cProcessingFixture::TearDown();
    }
    void SetPair(int pair, bool stereo)
    {
        sInputConfigurationSettings input = mIdentification->GetInputConfiguration();
        input.mStereo[pair] = stereo ? 1 : 0;
        cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), cQuentaIdentification::M_SET_INPUT_CONFIGURATION,
                                      65);
        input.PackJXNetMessage(m, 0);
        m.SetUBYTE(1, 64);
        Send(m);
        Drain();
    }
    cStereoImageDriver* MakeImage(int c)
    {
        char name[48];
        std::snprintf(name, sizeof name, "Stereo Image Input Channel %02d", c + 1);
        return Make<cStereoImageDriver>(name, c % 2 == 0, mStorage.get(), static_cast<UBYTE>(c), &mInputProc,
                                        static_cast<UWORD>(128 * c + 1), static_cast<UWORD>(128 * c + 2));
    }
    std::pair<int64_t, int64_t> Gains(int c)
    {
        return {InputWord(static_cast<UWORD>(128 * c + 1)), InputWord(static_cast<UWORD>(128 * c + 2))};
    }
    static int64_t Q28(SWORD gain, bool inverted = false)
    {
        return Masked(cCoeffLookup::GetCoeffQ28(gain, 0, inverted ? 1 : 0));
    }
    static void Set(cStereoImage& image, UWORD width, UBYTE mode)
    {
        Deliver(image, cStereoImage::P_WIDTH, cPayload().Word(width));
        Deliver(image, cStereoImage::P_MODE, cPayload().Byte(mode));
    }

    cQuentaIdentification* mIdentification = nullptr;
};
} // namespace

TEST_F(StereoImageTest, AnUnpairedChannelPassesItsOwnInputOnly)
{
    cStereoImage* image = MakeImage(4)->GetStereoImage();
    EXPECT_FALSE(image->IsPaired());
    Set(*image, 30, cStereoImage::MODE_RIGHT_LEFT);
    EXPECT_EQ(30, image->GetWidth());
    EXPECT_EQ(std::make_pair(kUnity, int64_t{0}), Gains(4));
}

TEST_F(StereoImageTest, WidthAndModeSetBothGainsOfEachSide)
{
    SetPair(2, true);
    cStereoImage* left = MakeImage(4)->GetStereoImage();
    cStereoImage* right = MakeImage(5)->GetStereoImage();
    ASSERT_TRUE(left->IsPaired());

    Set(*left, 50, cStereoImage::MODE_LEFT_RIGHT);
    EXPECT_EQ(-352, cStereoImageDriver::GetWidthGainA(50));
    EXPECT_EQ(-4271, cStereoImageDriver::GetWidthGainB(50));
    EXPECT_EQ(std::make_pair(Q28(-352), Q28(-4271)), Gains(4));

    Set(*left, 100, cStereoImage::MODE_MID_SIDE);
    Set(*right, 100, cStereoImage::MODE_MID_SIDE);
    EXPECT_EQ(std::make_pair(kUnity, kUnity), Gains(4));
    EXPECT_EQ(std::make_pair(Q28(0, true), kUnity), Gains(5));

    // Beyond 100 % the image is that of 100 %.
    mLog.Clear();
    Set(*left, 101, cStereoImage::MODE_LEFT_RIGHT);
    EXPECT_TRUE(mLog.Contains("Width is 101, max allowed is 100"));
    EXPECT_EQ(std::make_pair(kUnity, int64_t{0}), Gains(4));

    Set(*left, 100, 9);
    EXPECT_TRUE(mLog.Contains("Invalid stereo image mode 9"));
    EXPECT_EQ(std::make_pair(int64_t{0}, int64_t{0}), Gains(4));
}

TEST_F(StereoImageTest, APairThatChangesBetweenMonoAndStereoStartsAgain)
{
    SetPair(3, true);
    cStereoImageDriver* driver = MakeImage(6);
    cStereoImage* image = driver->GetStereoImage();
    Set(*image, 20, cStereoImage::MODE_MONO);
    SetPair(3, false);
    driver->StereoConfigurationChanged();
    EXPECT_EQ(100, image->GetWidth());
    EXPECT_EQ(cStereoImage::MODE_LEFT_RIGHT, image->GetMode());

    // Nothing changed: the values stay.
    Set(*image, 20, cStereoImage::MODE_MONO);
    driver->StereoConfigurationChanged();
    EXPECT_EQ(20, image->GetWidth());
}

TEST_F(StereoImageTest, TheIntermediateKeepsTheRightChannelWithTheLeft)
{
    SetPair(0, true);
    cStereoImage* left = MakeImage(0)->GetStereoImage();
    cStereoImage* right = MakeImage(1)->GetStereoImage();
    Set(*left, 60, cStereoImage::MODE_LEFT_INVERTED_RIGHT);
    cStereoImageIntermediate* pair =
        Make<cStereoImageIntermediate>("Stereo Image Input Channel 01 - Intermediate", UBYTE{0});
    Drain();
    EXPECT_EQ(60, pair->GetWidth());
    EXPECT_EQ(60, right->GetWidth());
    EXPECT_EQ(cStereoImage::MODE_LEFT_INVERTED_RIGHT, right->GetMode());

    Deliver(*right, cStereoImage::P_WIDTH, cPayload().Word(10));
    EXPECT_EQ(60, right->GetWidth());

    cRecordingObject ui("UI", 7);
    Deliver(*pair, cStereoImageIntermediate::P_WIDTH, cPayload().Word(80), ui.GetHandle());
    EXPECT_EQ(80, left->GetWidth());
    EXPECT_EQ(80, right->GetWidth());
    EXPECT_EQ(std::make_pair(Q28(cStereoImageDriver::GetWidthGainA(80), true), Q28(cStereoImageDriver::GetWidthGainB(80))),
              Gains(0));
    EXPECT_EQ(std::make_pair(Q28(cStereoImageDriver::GetWidthGainA(80)), Q28(cStereoImageDriver::GetWidthGainB(80), true)),
              Gains(1));
}
