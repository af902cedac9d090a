#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/AutoMicMixer.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/NameColourManager.h"
#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/Processing/CompressorDriver.h"
#include "StageBox/Core/Processing/CompressorIntermediate.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/Processing/DelayIntermediate.h"
#include "StageBox/Core/Processing/DelaySettings.h"
#include "StageBox/Core/Processing/GateDriver.h"
#include "StageBox/Core/Processing/InputDelayDriver.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"
#include "StageBox/Core/IPCtlrStageBoxManagerHolder.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MeterTable.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/Processing/DigitalAttenuator.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"
#include "StageBox/Core/Processing/GraphicEqIntermediate.h"
#include "StageBox/Core/Processing/HighPassFilterDriver.h"
#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"
#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/Processing/ParametricEqIntermediate.h"
#include "StageBox/Core/Processing/PreampModelDriver.h"
#include "StageBox/Core/Processing/PreampModelIntermediate.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"
#include "StageBox/Core/Processing/StereoImageDriver.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/StageBoxVarlinDeviceManager.h"
#include "StageBox/Core/Processing/StereoImageIntermediate.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace
{
std::string TraceText(const cNonVolatileStorageManager& storage)
{
    std::ostringstream text;
    for (const auto& a : storage.GetAllocationTrace())
        text << a.mName << ';' << a.mSize << ';' << a.mOffset << '\n';
    return text.str();
}

QString ExpectedTracePath()
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/data/EngineAllocationTrace.txt";
}
} // namespace

// A rack as the root builds it on the PC: memory file, USB manager without a device,
// identification, DSP manager, then the engine.
class AudioCoreVNTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        mUSB = std::make_unique<cUSBManager>("Dummy", nullptr);
        mDSP = std::make_unique<cDSPManager>(mUSB.get());
        mMac = std::make_unique<cStageBoxMacAddressManager>(mUSB.get());
    }
    void TearDown() override
    {
        Close();
        mMac.reset();
        mDSP.reset();
        mUSB.reset();
        cRegistryFixture::TearDown();
    }
    void Close()
    {
        mCore.reset();
        mIdentification.reset();
        mStorage.reset();
    }
    // Builds a rack on the memory file; the configuration is set before the engine exists.
    void Build(const sMixerConfigurationSettings* mixer = nullptr, const sInputConfigurationSettings* input = nullptr)
    {
        Close();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Audio Core SRAM"), 0x200000, false,
                                                                true);
        mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification.get();
        if (mixer != nullptr)
        {
            EXPECT_TRUE(mIdentification->SetMixerConfiguration(*mixer));
        }
        if (input != nullptr)
        {
            cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), 265, 65);
            input->PackJXNetMessage(m, 0);
            m.SetUBYTE(1, 64);
            Send(m);
            Drain();
        }
        QElapsedTimer timer;
        timer.start();
        mCore = std::make_unique<cAudioCoreVN>(mUSB.get(), mDSP.get(), mStorage.get(), &mUpdateFilters, mMac.get(),
                                               nullptr, nullptr, false, nullptr);
        mBuildMilliseconds = timer.elapsed();
        mIdentification->AttachAudioCore(mCore.get());
    }
    static sMixerConfigurationSettings Mixer(int mg, int sg, int mfx, int sfx, int ma, int sa, int mode, int stereo,
                                             int sm, int mm, int pafl)
    {
        sMixerConfigurationSettings s;
        s.mMonoGroups = UBYTE(mg);
        s.mStereoGroups = UBYTE(sg);
        s.mMonoFXSends = UBYTE(mfx);
        s.mStereoFXSends = UBYTE(sfx);
        s.mMonoAuxes = UBYTE(ma);
        s.mStereoAuxes = UBYTE(sa);
        s.mMainMixMode = UBYTE(mode);
        s.mMainLRStereo = UBYTE(stereo);
        s.mStereoMatrices = UBYTE(sm);
        s.mMonoMatrices = UBYTE(mm);
        s.mPAFLs = UBYTE(pafl);
        return s;
    }
    std::string MixLabel(int mix) const
    {
        const cMixChannel* channel = mCore->GetMixChannel(mix);
        if (channel == nullptr)
            return "<none>";
        return std::string(channel->GetTypeName()) + " " + std::to_string(channel->GetNumberInType()) + " "
             + channel->GetSuffix();
    }

    QTemporaryDir mFolder;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilters;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cDSPManager> mDSP;
    std::unique_ptr<cStageBoxMacAddressManager> mMac;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cAudioCoreVN> mCore;
    qint64 mBuildMilliseconds = 0;
};

TEST_F(AudioCoreVNTest, DefaultConfigurationLaysOutTheMixAndSendNumbers)
{
    Build();
    for (int m = 0; m < 64; ++m)
    {
        std::string expected;
        if (m < 10)
            expected = "Mono Group " + std::to_string(m) + " ";
        else if (m < 20)
            expected = "Mono Aux " + std::to_string(m - 10) + " ";
        else if (m < 22)
            expected = std::string("Main 0 ") + (m == 20 ? "Left" : "Right");
        else if (m < 24)
            expected = std::string("PAFL 0 ") + (m == 22 ? "Left" : "Right");
        else
            expected = "Unused " + std::to_string(m) + " ";
        EXPECT_EQ(expected, MixLabel(m)) << "mix " << m;
        EXPECT_EQ(m, mCore->GetMixChannel(m)->GetMixNumber());
        EXPECT_FALSE(mCore->GetMixChannel(m)->IsReset());
    }
    const struct
    {
        int mSend;
        const char* mName;
    } sends[] = {{0, "Send Source Select, Mono Group 01 "}, {19, "Send Source Select, Mono Aux 10 "},
                 {20, "Send Source Select, Main 01 Left"},   {21, "Send Source Select, Main 01 Right"},
                 {23, "Send Source Select, PAFL 01 Right"},  {24, "Send Source Select, Unused 25 "},
                 {63, "Send Source Select, Unused 64 "}};
    for (const auto& s : sends)
    {
        EXPECT_STREQ(s.mName, mCore->GetSendSourceSelectDriver(s.mSend)->GetObjectName());
        EXPECT_EQ(s.mSend >= 24, mCore->GetSendSourceSelectDriver(s.mSend)->IsInactive()) << s.mSend;
    }
    // Left sides carry their type's names and colours; right sides and PAFL none.
    EXPECT_EQ(mCore->GetNameColourManager(cAudioCoreVN::NCM_MONO_GROUP), mCore->GetMixChannel(0)->GetNameColourManager());
    EXPECT_EQ(mCore->GetNameColourManager(cAudioCoreVN::NCM_MAIN), mCore->GetMixChannel(20)->GetNameColourManager());
    EXPECT_EQ(nullptr, mCore->GetMixChannel(21)->GetNameColourManager());
    EXPECT_EQ(nullptr, mCore->GetMixChannel(22)->GetNameColourManager());
}

TEST_F(AudioCoreVNTest, MixIntermediatesNameTheirDriversAndLinkStereoSides)
{
    Build();
    // A mono mix's drivers end with a blank; a stereo pair's intermediates sit at its left mix.
    EXPECT_STREQ("Compressor, Mix Channel 01 - Intermediate", mCore->GetMixCompressorIntermediate(0)->GetObjectName());
    EXPECT_STREQ("Compressor, Mono Group Channel 01 ", mCore->GetMixCompressorIntermediate(0)->GetFirstDriverName());
    EXPECT_STREQ("", mCore->GetMixCompressorIntermediate(0)->GetSecondDriverName());
    EXPECT_STREQ("Mix Delay, Mono Aux Channel 10 ", mCore->GetMixDelayIntermediate(19)->GetFirstDriverName());
    const cParametricEqIntermediate* pafl = mCore->GetMixPEQIntermediate(22);
    ASSERT_NE(nullptr, pafl);
    EXPECT_STREQ("Parametric EQ, Mix Channel 23 - Intermediate", pafl->GetObjectName());
    EXPECT_STREQ("Parametric EQ, PAFL Channel 01 Left", pafl->GetFirstDriverName());
    EXPECT_STREQ("Parametric EQ, PAFL Channel 01 Right", pafl->GetSecondDriverName());
    EXPECT_STREQ("Mix Type PEQ Attributes", pafl->GetAttributesName());
    EXPECT_EQ(nullptr, mCore->GetMixPEQIntermediate(23));
    EXPECT_EQ(nullptr, mCore->GetMixPEQIntermediate(24));

    // PFL delays (2 x 2), then the main pair and the PAFL pair (4 each); all inputs mono.
    const auto& links = mCore->GetQueuedLinks();
    ASSERT_EQ(12u, links.size());
    EXPECT_STREQ("PFL 01 Delay Left", links[0].mSourcePath);
    EXPECT_STREQ("PFL 01 Delay Right", links[0].mDestinationPath);
    EXPECT_STREQ("Digital Attenuator, Main Channel 01 Left", links[4].mSourcePath);
    EXPECT_STREQ("Digital Attenuator, Main Channel 01 Right", links[4].mDestinationPath);
    EXPECT_EQ(4099, links[11].mSourceParameter);
    EXPECT_STREQ("Digital Attenuator, PAFL Channel 01 Right", links[11].mDestinationPath);
    for (const auto& link : links)
    {
        EXPECT_EQ(1, link.mSync);
        EXPECT_EQ(0, link.mBidirectional);
        EXPECT_EQ(0, link.mRemove);
        EXPECT_EQ(link.mSourceParameter, link.mDestinationParameter);
    }
}

TEST_F(AudioCoreVNTest, InputIntermediatesFollowTheStereoPairs)
{
    Build();
    for (int c = 0; c < 128; ++c)
    {
        ASSERT_NE(nullptr, mCore->GetVirtualSoundCheckIntermediate(c)) << c;
        EXPECT_EQ(nullptr, mCore->GetStereoImageIntermediate(c)) << c;
    }

    sInputConfigurationSettings input;
    input.mStereo[0] = 1;
    Build(nullptr, &input);
    EXPECT_EQ(nullptr, mCore->GetVirtualSoundCheckIntermediate(1));
    ASSERT_NE(nullptr, mCore->GetStereoImageIntermediate(0));
    EXPECT_STREQ("Stereo Image Input Channel 01 - Intermediate", mCore->GetStereoImageIntermediate(0)->GetObjectName());
    EXPECT_TRUE(mCore->GetVirtualSoundCheckIntermediate(0)->GetStereo());
    const cPreampModelIntermediate* preamp = mCore->GetPreampModelIntermediate(0);
    EXPECT_STREQ("Preamp Model Input Channel 01 - Intermediate", preamp->GetObjectName());
    EXPECT_STREQ("Preamp Model Input Channel 01", preamp->GetFirstDriverName());
    EXPECT_STREQ("Preamp Model Input Channel 02", preamp->GetSecondDriverName());
    EXPECT_STREQ("Compressor, Input Channel 03 - Intermediate", mCore->GetInputCompressorIntermediate(2)->GetObjectName());
    EXPECT_FALSE(mCore->GetInputChannel(1)->GetInformEnabled());
    EXPECT_TRUE(mCore->GetInputChannel(3)->GetInformEnabled());

    const auto& links = mCore->GetQueuedLinks();
    ASSERT_GE(links.size(), 9u);
    const struct
    {
        const char* mSource;
        const char* mDestination;
        UWORD mParameter;
    } expected[] = {
        {"Digital Attenuator Input Channel 01", "Digital Attenuator Input Channel 02", 4096},
        {"Digital Attenuator Input Channel 01", "Digital Attenuator Input Channel 02", 4099},
        {"Processing Ordering Select, Input Channel 01", "Processing Ordering Select, Input Channel 02", 4096},
    };
    const size_t at[] = {4, 7, 8};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(expected[i].mSource, links[at[i]].mSourcePath);
        EXPECT_STREQ(expected[i].mDestination, links[at[i]].mDestinationPath);
        EXPECT_EQ(expected[i].mParameter, links[at[i]].mSourceParameter);
    }
}

TEST_F(AudioCoreVNTest, SecondSidesFollowTheFirstOnceTheEngineIsLinked)
{
    sInputConfigurationSettings input;
    input.mStereo[0] = 1;
    Build(nullptr, &input);
    cSystemBuilder* builder = GetSystemBuilder();
    for (int round = 0; round < 100 && builder->IsBusy(); ++round)
        Drain();
    ASSERT_FALSE(builder->IsBusy());
    EXPECT_EQ(builder->GetRequested(), builder->GetMade());

    cDigitalAttenuator* mainLeft = mCore->GetMixChannel(20)->GetDigitalAttenuatorDriver()->GetDigitalAttenuator();
    cDigitalAttenuator* mainRight = mCore->GetMixChannel(21)->GetDigitalAttenuatorDriver()->GetDigitalAttenuator();
    EXPECT_STREQ("Digital Attenuator, Main Channel 01 Right", mainRight->GetObjectName());
    cJXNetMessage trim = MakeMessage(mainLeft->GetHandle(), cDigitalAttenuator::P_ATTENUATION, 2);
    trim.SetUWORD(0x8000 - 6 * 256, 0);
    Send(trim);
    cJXNetMessage mute = MakeMessage(mainLeft->GetHandle(), cDigitalAttenuator::P_MUTE, 1);
    mute.SetUBYTE(7, 0);
    Send(mute);
    cProcessingOrderingSelect* order =
        mCore->GetInputChannel(0)->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect();
    cJXNetMessage compressorFirst = MakeMessage(order->GetHandle(), cProcessingOrderingSelect::P_ORDER, 1);
    compressorFirst.SetUBYTE(0, 0);
    Send(compressorFirst);
    cJXNetMessage model =
        MakeMessage(mCore->GetInputCompressorIntermediate(0)->GetHandle(), cCompressor::M_COMPRESSOR_TYPE, 1);
    model.SetUBYTE(cCompressor::DYNACOMP, 0);
    Send(model);
    Drain();
    // The pair's right compressor follows, quietly.
    const cCompressor* rightCompressor = mCore->GetInputChannel(1)->GetCompressorDriver()->GetCompressor();
    EXPECT_EQ(cCompressor::DYNACOMP, rightCompressor->GetCompressType());
    EXPECT_FALSE(rightCompressor->IsInformEnabled());

    EXPECT_EQ(-6 * 256, mainRight->GetAttenuation());
    EXPECT_TRUE(mainRight->IsMuted());
    EXPECT_FALSE(mainRight->IsPolarityInverted());
    EXPECT_FALSE(
        mCore->GetInputChannel(1)->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect()->GetOrder());
    // A mono input is linked to nobody.
    EXPECT_TRUE(
        mCore->GetInputChannel(2)->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect()->GetOrder());
}

// The strips' gates, side-chain selects and delays answer their intermediates, and the right
// input of a pair follows the left one; the delay settings answer a status request.
TEST_F(AudioCoreVNTest, GatesSideChainsAndDelaysOfAStereoPairFollowTheirIntermediates)
{
    sInputConfigurationSettings input;
    input.mStereo[0] = 1;
    Build(nullptr, &input);
    cSystemBuilder* builder = GetSystemBuilder();
    for (int round = 0; round < 100 && builder->IsBusy(); ++round)
        Drain();
    ASSERT_FALSE(builder->IsBusy());
    cRecordingObject peer("Peer", 1);
    auto deliver = [&](const char* name, UWORD method, std::initializer_list<int> bytes) {
        cNetObject* object = GetRegistryRouter()->FindObject(name);
        ASSERT_NE(nullptr, object) << name;
        cJXNetMessage m = MakeMessage(object->GetHandle(), method, static_cast<UWORD>(bytes.size()), peer.GetHandle());
        UWORD at = 0;
        for (int b : bytes)
            m.SetUBYTE(static_cast<UBYTE>(b), at++);
        Send(m);
        Drain();
    };
    deliver("Gate, Input Channel 01 - Intermediate", cGate::P_THRESHOLD, {0x70, 0x00});
    deliver("Delay, Input Channel 01 - Intermediate", cDelay::P_DELAY, {0x01, 0x00});
    deliver("SC Select Gate, Input Channel 01 - Intermediate", cSideChainSelect::P_SOURCE, {CHANNEL_STRIP_INPUT, 7});
    for (int c = 0; c < 2; ++c)
    {
        const cInputChannel* strip = mCore->GetInputChannel(c);
        EXPECT_EQ(-0x1000, strip->GetGateDriver()->GetGate()->GetThreshold()) << c;
        EXPECT_EQ(256, strip->GetDelayDriver()->GetDelay()->GetDelay()) << c;
        EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_INPUT, 7),
                  strip->GetGateSideChainSelectDriver()->GetSideChainSelect()->GetSource())
            << c;
    }
    EXPECT_FALSE(mCore->GetInputChannel(1)->GetGateDriver()->GetGate()->IsInformEnabled());
    EXPECT_FALSE(mCore->GetInputChannel(1)->GetDelayDriver()->GetDelay()->IsInformEnabled());

    deliver("Delay Settings", M_ALL_GET_CURRENT_STORE, {});
    const std::vector<cJXNetMessage> replies = peer.Received();
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(M_REPLY_OK, replies[0].mMethod);
    EXPECT_EQ(std::vector<UBYTE>({1, 0, 0, 0, 0, 0, 0, 0x94, 0}),
              std::vector<UBYTE>(replies[0].mData, replies[0].mData + replies[0].mLength));
}

// The main pair's right graphic EQ takes the bands the left one computes; while the rack's
// drivers are suspended the units keep their state aside and take it back on resuming.
TEST_F(AudioCoreVNTest, TheMainPairsGraphicEQsFollowEachOtherAndOutlastASuspension)
{
    Build();
    cSystemBuilder* builder = GetSystemBuilder();
    for (int round = 0; round < 100 && builder->IsBusy(); ++round)
        Drain();
    ASSERT_FALSE(builder->IsBusy());
    cGraphicEqIntermediate* intermediate = mCore->GetMixGEQIntermediate(20);
    cGraphicEQUnit* left = mCore->GetMixChannel(20)->GetGraphicEQDriver()->GetUnit();
    cGraphicEQUnit* right = mCore->GetMixChannel(21)->GetGraphicEQDriver()->GetUnit();
    EXPECT_STREQ(left->GetObjectName(), intermediate->GetFirstDriverName());
    EXPECT_STREQ(right->GetObjectName(), intermediate->GetSecondDriverName());

    cJXNetMessage fader = MakeMessage(intermediate->GetHandle(), cGraphicEqIntermediate::P_FIRST_FADER + 10, 2);
    fader.SetUWORD(0x8000 + 6 * 256, 0);
    Send(fader);
    Drain();
    left->ActionTick();
    Drain();
    EXPECT_EQ(0x8000 + 6 * 256, right->GetFader(10));
    for (int b = 0; b < cGraphicEQUnit::BANDS; ++b)
        for (int i = 0; i < cGraphicEQUnit::WORDS; ++i)
            ASSERT_EQ(left->GetWord(b, i), right->GetWord(b, i)) << "band " << b;
    const ULONG boosted = left->GetWord(10, 0);

    mCore->SetDriversSuspended(true);
    fader.SetUWORD(0x8000, 0);
    fader.mDestination = left->GetHandle();
    fader.mMethod = cGraphicEQUnit::P_FIRST_FADER + 10;
    Send(fader);
    Drain();
    left->ActionTick();
    Drain();
    EXPECT_EQ(0x8000, left->GetFader(10));
    mCore->SetDriversSuspended(false);
    Drain();
    EXPECT_EQ(0x8000 + 6 * 256, left->GetFader(10));
    EXPECT_EQ(boosted, left->GetWord(10, 0));
    EXPECT_EQ(0x8000 + 6 * 256, intermediate->GetFader(10));
    // Resuming again does not put back an older copy.
    mCore->SetDriversSuspended(false);
    EXPECT_EQ(0x8000 + 6 * 256, left->GetFader(10));
}

TEST_F(AudioCoreVNTest, EngineBuiltBlocksCarryTheirNamesAndParameterCounts)
{
    Build();
    const cInputChannel* strip = mCore->GetInputChannel(0);
    const cMixChannel* mix = mCore->GetMixChannel(21);
    struct sExpected
    {
        const cNetObject* mObject;
        const char* mName;
        UWORD mParameters;
    };
    const sExpected expected[] = {
        {mCore->GetFXReturnPEQDriver(0)->GetAudioObject(), "Parametric EQ, FX Return Left 01", 5},
        {mCore->GetFXReturnPEQDriver(31)->GetAudioObject(), "Parametric EQ, FX Return Right 16", 5},
        {mCore->GetFXReturnPEQIntermediate(15), "Parametric EQ, FX Return 16 - Intermediate", 42},
        {mCore->GetTalkbackHPFDriver()->GetAudioObject(), "Talkback Highpass Filter", 5},
        {mCore->GetTalkbackAttenuator()->GetAudioObject(), "Talkback Digital Attenuator", 4},
        {mCore->GetInputPEQIntermediate(0), "Parametric EQ, Input Channel 01 - Intermediate", 42},
        {mCore->GetLowPassIntermediate(0), "Lowpass Filter Input Channel 01 - Intermediate", 18},
        {mCore->GetHighPassIntermediate(127), "Highpass Filter Input Channel 128 - Intermediate", 4},
        {mCore->GetPreampModelIntermediate(0), "Preamp Model Input Channel 01 - Intermediate", 11},
        {mCore->GetMixPEQIntermediate(0), "Parametric EQ, Mix Channel 01 - Intermediate", 42},
        {mCore->GetInputCompressorIntermediate(0), "Compressor, Input Channel 01 - Intermediate", 55},
        // The strips' blocks the intermediates and stereo pairs link to.
        {strip->GetPreampModelDriver()->GetAudioObject(), "Preamp Model Input Channel 01", 11},
        {strip->GetStereoImageDriver()->GetAudioObject(), "Stereo Image Input Channel 01", 2},
        {strip->GetDigitalAttenuatorDriver()->GetAudioObject(), "Digital Attenuator Input Channel 01", 4},
        {strip->GetHighPassFilterDriver()->GetAudioObject(), "Highpass Filter Input Channel 01", 1},
        {strip->GetLowPassFilterDriver()->GetAudioObject(), "Lowpass Filter Input Channel 01", 5},
        {strip->GetGateSideChainFilterDriver()->GetAudioObject(), "SCF Gate, Input Channel 01", 5},
        {strip->GetParametricEQDriver()->GetAudioObject(), "Parametric EQ, Input Channel 01", 5},
        {strip->GetCompressorDriver()->GetAudioObject(), "Compressor, Input Channel 01", 36},
        {strip->GetProcessingOrderingSelectDriver()->GetAudioObject(), "Processing Ordering Select, Input Channel 01", 1},
        {mix->GetDigitalAttenuatorDriver()->GetAudioObject(), "Digital Attenuator, Main Channel 01 Right", 4},
        {mix->GetParametricEQDriver()->GetAudioObject(), "Parametric EQ, Main Channel 01 Right", 5},
        {mix->GetGraphicEQDriver()->GetAudioObject(), "Graphic EQ, Main Channel 01 Right", 60},
        {mCore->GetMixGEQIntermediate(20), "Graphic EQ, Mix Channel 21 - Intermediate", 61},
        {mix->GetCompressorDriver()->GetAudioObject(), "Compressor, Main Channel 01 Right", 36},
    };
    for (const sExpected& e : expected)
    {
        ASSERT_NE(nullptr, e.mObject) << e.mName;
        EXPECT_STREQ(e.mName, e.mObject->GetObjectName());
        EXPECT_EQ(e.mParameters, e.mObject->GetNumberOfParameters()) << e.mName;
    }
    const cParametricEQ* talkback = mCore->GetTalkbackHPFDriver()->GetParametricEQ();
    EXPECT_EQ(cParametricEQ::BAND_HIGH_PASS, talkback->GetType(0));
    EXPECT_EQ(1, talkback->GetBypass());

    sInputConfigurationSettings input;
    input.mStereo[1] = 1;
    Build(nullptr, &input);
    const cStereoImageIntermediate* pair = mCore->GetStereoImageIntermediate(2);
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(7, pair->GetNumberOfParameters());
    EXPECT_STREQ("Stereo Image Input Channel 03", pair->GetFirstDriverName());
    EXPECT_STREQ("Stereo Image Input Channel 04", pair->GetSecondDriverName());
}

TEST_F(AudioCoreVNTest, MainModesAndFXSendsTakeTheirMixNumbers)
{
    const sMixerConfigurationSettings surround = Mixer(0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0);
    Build(&surround);
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ("Main " + std::to_string(m) + " ", MixLabel(m)) << m;
    EXPECT_STREQ("Send Source Select, Main 06 ", mCore->GetSendSourceSelectDriver(5)->GetObjectName());
    EXPECT_EQ("Unused 6 ", MixLabel(6));

    const sMixerConfigurationSettings fx = Mixer(1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0);
    Build(&fx);
    const char* layout[] = {"Mono Group 0 ", "Stereo Group 0 Left", "Stereo Group 0 Right", "Unused 3 ",
                            "Unused 4 ",     "Unused 5 ",           "Mono Matrix 0 ",       "Stereo Matrix 0 Left",
                            "Stereo Matrix 0 Right", "Unused 9 "};
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(layout[m], MixLabel(m)) << m;
    EXPECT_STREQ("Send Source Select, Mono FX 01 ", mCore->GetSendSourceSelectDriver(3)->GetObjectName());
    EXPECT_STREQ("Send Source Select, Stereo FX 01 Right", mCore->GetSendSourceSelectDriver(5)->GetObjectName());
    // Matrices have no sends: the unused tail starts right after the FX sends.
    EXPECT_STREQ("Send Source Select, Unused 07 ", mCore->GetSendSourceSelectDriver(6)->GetObjectName());
    EXPECT_EQ(nullptr, mCore->GetMixPEQIntermediate(3));
    EXPECT_NE(nullptr, mCore->GetMixPEQIntermediate(7));
}

TEST_F(AudioCoreVNTest, NameColourManagersAreBuiltInOrderWithTheirDefaults)
{
    Build();
    const struct
    {
        const char* mName;
        int mChannels;
        int mColour;
    } expected[cAudioCoreVN::NAME_COLOUR_MANAGERS] = {
        {"Input Channel Name Colour Manager", 128, 2},      {"Mono Group Channel Name Colour Manager", 64, 4},
        {"Stereo Group Channel Name Colour Manager", 32, 4}, {"Mono Aux Channel Name Colour Manager", 64, 6},
        {"Stereo Aux Channel Name Colour Manager", 32, 6},   {"Mono FX Send Channel Name Colour Manager", 16, 6},
        {"Stereo FX Send Channel Name Colour Manager", 16, 6}, {"Main Channel Name Colour Manager", 6, 3},
        {"Mono Matrix Channel Name Colour Manager", 64, 5},  {"Stereo Matrix Channel Name Colour Manager", 32, 5},
        {"FX Return Channel Name Colour Manager", 16, 2},    {"DCA Channel Name Colour Manager", 24, 1},
        {"Monitor Channel Name Colour Manager", 2, 1},
    };
    for (int i = 0; i < cAudioCoreVN::NAME_COLOUR_MANAGERS; ++i)
    {
        const cNameColourManager* manager = mCore->GetNameColourManager(i);
        EXPECT_STREQ(expected[i].mName, manager->GetObjectName());
        EXPECT_EQ(expected[i].mChannels, manager->GetNumberOfChannels());
        EXPECT_EQ(expected[i].mColour, manager->GetColour(0));
        EXPECT_STREQ("1", i == cAudioCoreVN::NCM_MONITOR ? "1" : manager->GetName(0));
    }
    EXPECT_STREQ("Wedge", mCore->GetNameColourManager(cAudioCoreVN::NCM_MONITOR)->GetName(0));
    EXPECT_STREQ("IEM", mCore->GetNameColourManager(cAudioCoreVN::NCM_MONITOR)->GetName(1));
}

TEST_F(AudioCoreVNTest, BuildingTwiceOnTheSameFileGivesTheSameLayout)
{
    Build();
    const std::string first = TraceText(*mStorage);
    const qint64 mixStart = mCore->GetMixChannelsStorageStart();
    mCore->GetNameColourManager(cAudioCoreVN::NCM_INPUT)->SetName(17, "Kick In");
    ASSERT_NE(nullptr, GetMeterTable());
    const qint64 firstBuild = mBuildMilliseconds;

    Build();
    EXPECT_EQ(first, TraceText(*mStorage));
    EXPECT_EQ(mixStart, mCore->GetMixChannelsStorageStart());
    EXPECT_STREQ("Kick In", mCore->GetNameColourManager(cAudioCoreVN::NCM_INPUT)->GetName(17));
    RecordProperty("BuildMilliseconds", static_cast<int>(std::max(firstBuild, mBuildMilliseconds)));

    // The stored expectation; MM_UPDATE_ENGINE_TRACE=1 rewrites it after an intended change.
    QFile file(ExpectedTracePath());
    if (std::getenv("MM_UPDATE_ENGINE_TRACE") != nullptr)
    {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(first.c_str());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(ExpectedTracePath());
    EXPECT_EQ(file.readAll().toStdString(), first);

    Close();
    EXPECT_EQ(nullptr, GetMeterTable());
    EXPECT_EQ(nullptr, gQuentaIdentification);
}

TEST_F(AudioCoreVNTest, ConfigurationChangesThroughTheIdentificationRebuildTheEngine)
{
    Build();
    cRecordingObject asker("Asker", 4);
    SubscribeLocal(*mIdentification, asker, 4100, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(asker, 4100).size());
    EXPECT_EQ(1, ReceivedWithMethod(asker, 4100)[0].GetUBYTE(0));

    const qint64 position = mStorage->GetAllocationPosition();
    sMixerConfigurationSettings changed = mIdentification->GetMixerConfiguration();
    changed.mMonoGroups = 8;
    changed.mStereoGroups = 1;
    cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), 264, 12, asker.GetHandle());
    changed.PackJXNetMessage(m, 0);
    m.SetUBYTE(1, 11);
    Send(m);
    Drain();
    EXPECT_EQ("Stereo Group 0 Left", MixLabel(8));
    EXPECT_EQ("Mono Aux 0 ", MixLabel(10));
    EXPECT_FALSE(mCore->GetMixChannel(7)->IsReset());
    EXPECT_TRUE(mCore->GetMixChannel(8)->IsReset());
    EXPECT_EQ(position, mStorage->GetAllocationPosition());
    EXPECT_EQ(changed, mCore->GetIPCtlrManagerHolder()->GetSoftControlAssignmentHelpers()->GetCurrentMixerConfiguration());

    cJXNetMessage input = MakeMessage(mIdentification->GetHandle(), 265, 65, asker.GetHandle());
    std::memset(input.GetPointer(0), 0, 65);
    input.SetUBYTE(1, 2);
    Send(input);
    Drain();
    EXPECT_NE(nullptr, mCore->GetStereoImageIntermediate(4));
    EXPECT_EQ(nullptr, mCore->GetVirtualSoundCheckIntermediate(5));
    EXPECT_FALSE(mCore->GetInputChannel(5)->GetInformEnabled());

    cJXNetMessage update = MakeMessage(mIdentification->GetHandle(), 273, 1, asker.GetHandle());
    update.SetUBYTE(3, 0);
    Send(update);
    Drain();
    EXPECT_TRUE(mCore->GetVarlinDeviceManager()->IsDeviceUpdateRequested(3));
}

TEST(AudioCoreVNFirstReset, FirstResetMixNumberFollowsTheFirstChangedKind)
{
    auto mixer = [](int mg, int sg, int ma, int sa, int mode, int mm, int sm) {
        sMixerConfigurationSettings s;
        s.mMonoGroups = UBYTE(mg);
        s.mStereoGroups = UBYTE(sg);
        s.mMonoAuxes = UBYTE(ma);
        s.mStereoAuxes = UBYTE(sa);
        s.mMainMixMode = UBYTE(mode);
        s.mMainLRStereo = 1;
        s.mMonoMatrices = UBYTE(mm);
        s.mStereoMatrices = UBYTE(sm);
        return s;
    };
    const struct
    {
        sMixerConfigurationSettings mOld;
        sMixerConfigurationSettings mNew;
        int mFirstReset;
    } cases[] = {
        {mixer(10, 0, 10, 0, 1, 0, 0), mixer(8, 0, 10, 0, 1, 0, 0), 8},
        {mixer(10, 2, 10, 0, 1, 0, 0), mixer(10, 3, 10, 0, 1, 0, 0), 14},
        {mixer(10, 0, 10, 2, 1, 0, 0), mixer(10, 0, 10, 1, 1, 0, 0), 22},
        {mixer(4, 0, 4, 0, 1, 0, 0), mixer(4, 0, 4, 0, 2, 0, 0), 10},
        {mixer(4, 0, 4, 0, 1, 2, 2), mixer(4, 0, 4, 0, 1, 2, 1), 14},
        {mixer(4, 0, 4, 0, 1, 0, 0), mixer(4, 0, 4, 0, 1, 0, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mFirstReset, cAudioCoreVN::GetFirstResetMixNumber(c.mOld, c.mNew));
}

// The automatic mic mixer answers a peer with its whole status and keeps it while the
// global safe of byte 14 is set.
TEST_F(AudioCoreVNTest, TheAutoMicMixerAnswersAPeerAndKeepsItsStatusWhileSafe)
{
    Build();
    auto* amm = dynamic_cast<cAutoMicMixer*>(GetRegistryRouter()->FindObject("AutoMicMixer"));
    ASSERT_NE(amm, nullptr);
    cRecordingObject peer("Peer");
    Send(MakeMessage(amm->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, peer.GetHandle()));
    Drain();
    std::vector<cJXNetMessage> replies = peer.Received();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(M_REPLY_OK, replies[0].mMethod);
    ASSERT_EQ(replies[0].mLength, cAutoMicMixer::STATUS_LENGTH);
    // Its block in the parameter memory, between its guards.
    std::vector<qint64> block;
    for (const cNonVolatileStorageManager::sAllocation& a : mStorage->GetAllocationTrace())
        if (a.mName == "AutoMicMixer")
            block.push_back(a.mOffset);
    ASSERT_EQ(20u, block.size());
    const UBYTE* memory = mStorage->GetStartAddress();
    EXPECT_EQ(std::vector<UBYTE>({0x62, 0x4A, 0x8F, 0x2B}),
              std::vector<UBYTE>({memory[block.front()], memory[block.front() + 1], memory[block.back()],
                                  memory[block.back() + 1]}));

    cStageBoxSceneSafesOrRecallFilter safes;
    safes.GetGlobalRecord()[14] = 1;
    mCore->SetSceneSafes(safes, 0);
    cJXNetMessage status = replies[0];
    status.SetUBYTE(0, 266); // NOM mode off
    cJXNetMessage recall = MakeMessage(amm->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status.mLength,
                                       peer.GetHandle());
    std::memcpy(recall.GetPointer(0), status.GetPointer(0), status.mLength);
    Send(recall);
    Drain();
    EXPECT_EQ(1, amm->GetSyscallMembers().mNOMMode);
    mCore->SetSceneSafes(cStageBoxSceneSafesOrRecallFilter(), 0);
    Send(recall);
    Drain();
    EXPECT_EQ(0, amm->GetSyscallMembers().mNOMMode);
}

TEST_F(AudioCoreVNTest, APeerAskingForTheInputMixersStatusGetsEveryRecord)
{
    Build();
    cNetObject* inputMixer = GetRegistryRouter()->FindObject("Input Mixer");
    ASSERT_NE(inputMixer, nullptr);
    cRecordingObject peer("Peer");
    cJXNetMessage request = MakeMessage(inputMixer->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, peer.GetHandle());
    Send(request);
    Drain();
    const std::vector<cJXNetMessage> replies = peer.Received();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].mLength, 12428);
}

TEST_F(AudioCoreVNTest, TheMixMixerKeepsItsRecordsBetweenItsMarkersAndAnswersItsStatus)
{
    Build();
    cNetObject* mixMixer = GetRegistryRouter()->FindObject("Mix Mixer");
    ASSERT_NE(mixMixer, nullptr);
    cRecordingObject peer("Peer");
    Send(MakeMessage(mixMixer->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, peer.GetHandle()));
    Drain();
    const std::vector<cJXNetMessage> replies = peer.Received();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].mLength, 1519);

    // In the file: CB CB, the 240 bytes of main-to-PAFL gains, BE BE; EF 7F, the 64 mix records, BE BF.
    const UBYTE* memory = mStorage->GetStartAddress();
    const auto& trace = mStorage->GetAllocationTrace();
    int found = 0;
    for (size_t i = 1; i + 1 < trace.size(); ++i)
    {
        const qint64 before = trace[i - 1].mOffset;
        const qint64 after = trace[i + 1].mOffset;
        if (trace[i].mName == "Main PAFL Gains" && trace[i].mSize == 240)
        {
            EXPECT_EQ(0xCB, memory[before]);
            EXPECT_EQ(0xCB, memory[before + 1]);
            EXPECT_EQ(0xBE, memory[after]);
            EXPECT_EQ(0xBE, memory[after + 1]);
            EXPECT_EQ(trace[i].mOffset + 240, after);
            ++found;
        }
        if (trace[i].mName == "Mix Mixer" && trace[i].mSize == 154112)
        {
            EXPECT_EQ(0xEF, memory[before]);
            EXPECT_EQ(0x7F, memory[before + 1]);
            EXPECT_EQ(0xBE, memory[after]);
            EXPECT_EQ(0xBF, memory[after + 1]);
            EXPECT_EQ(trace[i].mOffset + 154112, after);
            ++found;
        }
    }
    EXPECT_EQ(2, found);
}
