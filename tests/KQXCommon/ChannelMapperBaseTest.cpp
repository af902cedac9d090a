#include "KQXCommon/ChannelMapperBase.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
sAudioSource Source(ULONG type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

// A patch bay mirror with tables of its own.
class cTablePatchBay : public cChannelMapperBase
{
public:
    cTablePatchBay() : cChannelMapperBase("Table Patch Bay", 0, false)
    {
        for (UWORD i = 0; i < 128; ++i)
        {
            mInputs[i] = Source(0, i);
            mSoundCheck[i] = Source(38, i);
            mInsertA[i] = Source(8, i);
            mInsertB[i] = Source(9, i);
            mRecord[i] = Source(7, static_cast<UWORD>(127 - i));
        }
        for (UBYTE k = 0; k < MIX_KINDS; ++k)
        {
            for (UWORD i = 0; i < 64; ++i)
                mKinds[k][i] = Source(static_cast<ULONG>(1), static_cast<UWORD>(100 * k + i));
            mExternalSources[k] = mKinds[k];
            mInsertASources[k] = mKinds[k];
        }
        mInputSources = mInputs;
        mVirtualSoundCheckSources = mSoundCheck;
        mInputInsertASources = mInsertA;
        mInputInsertBSources = mInsertB;
        mRecordRouting = mRecord;
        mPlaybackEnabled = mPlayback;
        mRecordEnabled = mRecording;
    }
    void SoundCheck(int mode, UBYTE first, UBYTE end)
    {
        mSoundCheckMode = mode;
        mSoundCheckFirst = first;
        mSoundCheckEnd = end;
    }

    sAudioSource mInputs[128];
    sAudioSource mSoundCheck[128];
    sAudioSource mInsertA[128];
    sAudioSource mInsertB[128];
    sAudioSource mRecord[128];
    sAudioSource mKinds[MIX_KINDS][64];
    UBYTE mPlayback[128] = {};
    UBYTE mRecording[128] = {};
};

sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = 8;
    c.mStereoGroups = 4;
    c.mMonoFXSends = 3;
    c.mMonoAuxes = 2;
    c.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    return c;
}
} // namespace

TEST(ChannelMapperBaseTest, MixOutputsCountTheirChannelsInAllocationOrder)
{
    cLogCapture log;
    cTablePatchBay bay;
    bay.SetMixerConfiguration(Configuration());
    EXPECT_EQ(11, bay.GetNumberOfMixChannel(Source(13, 3)));
    EXPECT_EQ(16 + 3, bay.GetNumberOfMixChannel(Source(14, 0)));
    EXPECT_EQ(16 + 3 + 2 + 4, bay.GetNumberOfMixChannel(Source(25, 4)));
    EXPECT_TRUE(bay.ValidateMixTypeAndNumber(Source(22, 7)));
    EXPECT_FALSE(bay.ValidateMixTypeAndNumber(Source(22, 8)));
    EXPECT_TRUE(bay.ValidateMixTypeAndNumber(Source(16, 5)));
    EXPECT_FALSE(bay.ValidateMixTypeAndNumber(Source(31, 0)));
    EXPECT_FALSE(log.Contains("Not Valid Function"));
    EXPECT_FALSE(bay.ValidateMixTypeAndNumber(Source(0, 0)));
    EXPECT_EQ(0, bay.GetNumberOfMixChannel(Source(30, 0)));
    EXPECT_TRUE(log.Contains("Not Valid Function for this type of channel"));
}

TEST(ChannelMapperBaseTest, ExternalSourcesComeFromTheTableOfTheMixsKind)
{
    cLogCapture log;
    cTablePatchBay bay;
    sMixerConfigurationSettings c;
    c.mMonoGroups = 2;
    c.mStereoGroups = 1;
    c.mMainMixMode = MAIN_MIX_MODE_LR;
    bay.SetMixerConfiguration(c);
    EXPECT_EQ(Source(1, 1), bay.GetExternalAudioSourceFromMixNumber(1));
    EXPECT_EQ(Source(1, 100), bay.GetExternalAudioSourceFromMixNumber(2));
    EXPECT_EQ(Source(1, 401), bay.GetExternalAudioSourceFromMixNumber(5));
    EXPECT_EQ(sAudioSource(), bay.GetExternalAudioSourceFromMixNumber(6));
    EXPECT_FALSE(log.Contains("Invalid Number"));
}

TEST(ChannelMapperBaseTest, InsertSourcesAreCheckedAgainstTheirStripsRange)
{
    cLogCapture log;
    cTablePatchBay bay;
    EXPECT_EQ(Source(8, 127), bay.GetChannelInsertASource(sChannelStripKey(CHANNEL_STRIP_INPUT, 127)));
    EXPECT_EQ(Source(1, 131), bay.GetChannelInsertASource(sChannelStripKey(CHANNEL_STRIP_STEREO_GROUP, 31)));
    EXPECT_EQ(sAudioSource(), bay.GetChannelInsertASource(sChannelStripKey(CHANNEL_STRIP_STEREO_GROUP, 32)));
    EXPECT_TRUE(log.Contains("Stereo Group ChannelNumber out-of-range: 32"));
    EXPECT_EQ(sAudioSource(), bay.GetChannelInsertASource(sChannelStripKey(CHANNEL_STRIP_MAIN, 6)));
    EXPECT_TRUE(log.Contains("Main ChannelNumber out-of-range: 6"));
    EXPECT_EQ(sAudioSource(), bay.GetChannelInsertASource(sChannelStripKey(CHANNEL_STRIP_DCA, 1)));
    EXPECT_TRUE(log.Contains("Channel type 13: 1 cannot have an audio source"));
    EXPECT_EQ(Source(9, 4), bay.GetChannelInsertBSource(sChannelStripKey(CHANNEL_STRIP_INPUT, 4)));
    EXPECT_EQ(sAudioSource(), bay.GetChannelInsertBSource(sChannelStripKey(CHANNEL_STRIP_MONO_AUX, 4)));
    EXPECT_EQ(sAudioSource(), bay.GetInputChannelSource(128));
    EXPECT_TRUE(log.Contains("ChannelNumber out-of-range"));
    EXPECT_EQ(13u, cChannelMapperBase::GetChannelMapperPortForChannelType(CHANNEL_STRIP_STEREO_GROUP));
    EXPECT_EQ(33u, cChannelMapperBase::GetChannelMapperPortForChannelType(CHANNEL_STRIP_STEREO_MONITOR));
    EXPECT_EQ(20u, cChannelMapperBase::GetChannelMapperPortForChannelType(CHANNEL_STRIP_MONO_FX_SEND));
}

TEST(ChannelMapperBaseTest, SoundCheckNeedsTheModeTheRangeAndASocket)
{
    cTablePatchBay bay;
    bay.mPlayback[10] = 1;
    bay.mPlayback[11] = 1;
    bay.mSoundCheck[11] = Source(2, 11);
    bay.SoundCheck(2, 10, 12);
    EXPECT_TRUE(bay.IsVirtualSoundCheckPlayback(10));
    EXPECT_FALSE(bay.IsVirtualSoundCheckPlayback(11));
    bay.SoundCheck(2, 0, 10);
    EXPECT_FALSE(bay.IsVirtualSoundCheckPlayback(10));

    bay.mRecording[5] = 1;
    bay.SoundCheck(1, 0, 6);
    EXPECT_TRUE(bay.IsVirtualSoundCheckRecord(5));
    EXPECT_EQ(Source(0, 122), bay.GetVirtualSoundCheckRecordSource(5));
    bay.mRecord[5] = sAudioSource();
    EXPECT_FALSE(bay.IsVirtualSoundCheckRecord(5));
    bay.mRecord[5] = Source(7, 1);
    bay.SoundCheck(2, 0, 6);
    EXPECT_FALSE(bay.IsVirtualSoundCheckRecord(5));
}
