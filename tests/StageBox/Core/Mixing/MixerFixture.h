#pragma once

#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Mixing/Mixer.h"
#include "StageBox/Core/Mixing/MixerDriver.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <memory>
#include <tuple>
#include <vector>

// A send mixer of the smallest kind: the method bases laid out one after another for its
// number of sources (the matrix ones only where they still fit), the cells and the mutes sent
// with methods of their own, and every parameter method echoed.
class cTestMixer : public cMixer
{
public:
    cTestMixer(const char* name, cNonVolatileStorageManager* storage, UBYTE sources, cMixerDriver* driver,
               const sMixerConfigurationSettings& configuration, cStageBoxSceneSafesOrRecallFilter* safes,
               cStageBoxSceneSafesOrRecallFilter* filter, cFollowPanSettings* followPan)
        : cMixer(name, Layout(sources).mCount, storage, sources, driver, configuration, nullptr, safes, filter,
                 followPan)
        , mBases(Layout(sources))
    {
        if (followPan != nullptr)
            followPan->RegisterListener(this);
    }
    ~cTestMixer() override { UnregisterNetworkObject(); }

    struct sBases
    {
        UWORD mPAFL, mGroup, mSendOn, mSendPre, mSendLevel, mSendPan, mMain, mMono, mMute, mFader, mMainPan,
            mSurround, mLCR, mDivergence, mLFE, mNonLFE, mWedge, mIEM, mDCA, mCell, mMutedByDCA, mMatrixOn,
            mMatrixPre, mMatrixLevel, mMatrixPan;
        UWORD mCount;
    };
    static sBases Layout(UBYTE sources)
    {
        sBases b{};
        int next = PARAMETER_BASE;
        auto take = [&](UWORD& base, int count) {
            base = static_cast<UWORD>(next);
            next += count;
        };
        const int s = sources;
        take(b.mPAFL, 10 * s);
        for (UWORD* base : {&b.mGroup, &b.mSendOn, &b.mSendPre, &b.mSendLevel, &b.mSendPan})
            take(*base, 64 * s);
        for (UWORD* base : {&b.mMain, &b.mMono, &b.mMute, &b.mFader, &b.mMainPan, &b.mSurround, &b.mLCR,
                            &b.mDivergence, &b.mLFE, &b.mNonLFE, &b.mWedge, &b.mIEM})
            take(*base, s);
        take(b.mDCA, 32 * s);
        take(b.mCell, 64 * s);
        take(b.mMutedByDCA, s);
        if (next + 4 * 64 * s <= cNetObject::MAXIMUM_PARAMETERS)
            for (UWORD* base : {&b.mMatrixOn, &b.mMatrixPre, &b.mMatrixLevel, &b.mMatrixPan})
                take(*base, 64 * s);
        b.mCount = static_cast<UWORD>(next - PARAMETER_BASE);
        return b;
    }

    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (StatusMessage(message))
            return;
        cMixer::EntrypointMessage(message);
    }
    void FollowPanSettingsChanged(UWORD fadeTicks) override
    {
        for (UBYTE s = 0; s < GetNumberOfSources(); ++s)
            UpdateFollowPan(s, GetRecord(s).mMainPan, fadeTicks);
    }
    void UpdateStereoLinks() override { ++mStereoLinkUpdates; }
    void SendMute(UBYTE source) override { SendByte(mBases.mMute, source, GetRecord(source).mMute); }
    void SendMutedByDCA(UBYTE source, bool muted) override { SendByte(mBases.mMutedByDCA, source, muted); }
    void SendCell(UBYTE source, UBYTE mix) override
    {
        SendWord(mBases.mCell, static_cast<UWORD>(64 * source + mix), static_cast<UWORD>(GetCell(source, mix)));
    }
    UWORD GetPAFLSelectBase() const override { return mBases.mPAFL; }
    UWORD GetGroupRoutingBase() const override { return mBases.mGroup; }
    UWORD GetSendOnBase() const override { return mBases.mSendOn; }
    UWORD GetSendPreBase() const override { return mBases.mSendPre; }
    UWORD GetSendLevelBase() const override { return mBases.mSendLevel; }
    UWORD GetSendPanBase() const override { return mBases.mSendPan; }
    UWORD GetMainRoutingBase() const override { return mBases.mMain; }
    UWORD GetMonoRoutingBase() const override { return mBases.mMono; }
    UWORD GetMuteBase() const override { return mBases.mMute; }
    UWORD GetFaderBase() const override { return mBases.mFader; }
    UWORD GetMainPanBase() const override { return mBases.mMainPan; }
    UWORD GetSurroundYBase() const override { return mBases.mSurround; }
    UWORD GetLCRModeBase() const override { return mBases.mLCR; }
    UWORD GetDivergenceBase() const override { return mBases.mDivergence; }
    UWORD GetLFELevelBase() const override { return mBases.mLFE; }
    UWORD GetNonLFELevelBase() const override { return mBases.mNonLFE; }
    UWORD GetWedgeMarkBase() const override { return mBases.mWedge; }
    UWORD GetIEMMarkBase() const override { return mBases.mIEM; }
    UWORD GetDCAAssignBase() const override { return mBases.mDCA; }
    UWORD GetMatrixOnBase() const override { return mBases.mMatrixOn; }
    UWORD GetMatrixPreBase() const override { return mBases.mMatrixPre; }
    UWORD GetMatrixLevelBase() const override { return mBases.mMatrixLevel; }
    UWORD GetMatrixPanBase() const override { return mBases.mMatrixPan; }
    void SendAllParameters() override { ++mAllParametersSent; }
    const sSendingChannelSafes* GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter* block,
                                                     UBYTE source) const override
    {
        if (block == nullptr)
            return nullptr;
        return reinterpret_cast<const sSendingChannelSafes*>(
            block->GetData() + cStageBoxSceneSafesOrRecallFilter::INPUTS_OFFSET
            + source * cStageBoxSceneSafesOrRecallFilter::INPUT_RECORD_SIZE);
    }

    // Links sources s and s + 1 as a stereo pair, as the input configuration would.
    void Link(UBYTE source)
    {
        GetRecords()[source].mStereo = 1;
        GetRecords()[source].mLeft = 1;
        GetRecords()[source + 1].mStereo = 1;
        GetRecords()[source + 1].mLeft = 0;
    }

    const sBases mBases;
    int mStereoLinkUpdates = 0;
    int mAllParametersSent = 0;
};

// Creates and owns the mixer and records every cell handed to it.
class cRecordingMixerDriver : public cMixerDriver
{
public:
    cRecordingMixerDriver(const char* name, cNonVolatileStorageManager* storage, UBYTE sources,
                          const sMixerConfigurationSettings& configuration, cStageBoxSceneSafesOrRecallFilter* safes,
                          cStageBoxSceneSafesOrRecallFilter* filter, cFollowPanSettings* followPan)
    {
        mAudioObject = new cTestMixer(name, storage, sources, this, configuration, safes, filter, followPan);
    }
    ~cRecordingMixerDriver() override { DestroyAudioObject(); }

    void SetSendGain(UBYTE source, UBYTE mix, GAIN gain, UBYTE invert) override
    {
        mCalls.emplace_back(source, mix, gain);
        EXPECT_EQ(0, invert);
    }
    cTestMixer& Mixer() const { return *static_cast<cTestMixer*>(mAudioObject); }

    std::vector<std::tuple<int, int, int>> mCalls;
};

class cMixerFixture : public cRegistryFixture
{
protected:
    static constexpr GAIN OFF = cMixer::OFF;

    // The rack's configuration at start: ten mono groups, ten mono auxes, stereo mains, one
    // listen bus.
    static sMixerConfigurationSettings DefaultConfiguration()
    {
        sMixerConfigurationSettings c;
        c.mMonoGroups = 10;
        c.mMonoAuxes = 10;
        c.mMainMixMode = MAIN_MIX_MODE_LR;
        c.mMainLRStereo = 1;
        c.mPAFLs = 1;
        return c;
    }

    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mConfiguration = DefaultConfiguration();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x100000, false, true);
    }
    void TearDown() override
    {
        mDriver.reset();
        mFollowPan.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }

    cTestMixer& Build(UBYTE sources = 32)
    {
        mDriver.reset();
        mFollowPan.reset();
        mFollowPan = std::make_unique<cFollowPanSettings>(nullptr, mConfiguration);
        mDriver = std::make_unique<cRecordingMixerDriver>("Test Mixer", mStorage.get(), sources, mConfiguration,
                                                          &mSafes, &mFilter, mFollowPan.get());
        mDriver->Mixer().RefreshAllSendGains();
        mDriver->mCalls.clear();
        return mDriver->Mixer();
    }
    cTestMixer& Mixer() { return mDriver->Mixer(); }
    GAIN Cell(int source, int mix) { return Mixer().GetCell(static_cast<UBYTE>(source), static_cast<UBYTE>(mix)); }
    int Calls() const { return static_cast<int>(mDriver->mCalls.size()); }
    // Every source a driver call named since the last clear.
    std::vector<int> SourcesCalled() const
    {
        std::vector<int> sources;
        for (const auto& call : mDriver->mCalls)
            if (sources.empty() || sources.back() != std::get<0>(call))
                sources.push_back(std::get<0>(call));
        return sources;
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cRecordingMixerDriver> mDriver;
};
