#include "StageBox/Core/QuentaIdentification.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Qt/ProgramSettings.h"
#include "KQXCommon/NonVolatileWord.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/QuentaBox.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <string>

namespace
{
sMixerConfigurationSettings DefaultMixer()
{
    sMixerConfigurationSettings s;
    s.mMonoGroups = 10;
    s.mMonoAuxes = 10;
    s.mMainMixMode = 1;
    s.mMainLRStereo = 1;
    s.mPAFLs = 1;
    return s;
}

cJXNetMessage MixerMessage(UWORD destination, UWORD method, const sMixerConfigurationSettings& s, UBYTE flag,
                           UWORD source)
{
    cJXNetMessage m = MakeMessage(destination, method, 12, source, 0);
    s.PackJXNetMessage(m, 0);
    m.SetUBYTE(flag, 11);
    return m;
}

std::string Text(const cJXNetMessage& m)
{
    return std::string(reinterpret_cast<const char*>(m.GetPointer(0)), m.mLength);
}

// A root that builds nothing: the identification only reads its status, flags and scene manager.
class cHollowQuentaBox : public cQuentaBox
{
public:
    cHollowQuentaBox() : cQuentaBox(sEmpty{}) { mStartupFlags = &mFlags; }
    ~cHollowQuentaBox() override
    {
        // Both belong to the test, not to the root.
        mStartupFlags = nullptr;
        mSceneManager = nullptr;
    }
    sStartupFlags mFlags;
};
} // namespace

class QuentaIdentificationTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        cProgramSettings().remove("Setup/CoreboxID");
        mSceneManagerObject = std::make_unique<cKQXStageBoxSceneManager>("StageBox Scene Manager", &mBox, nullptr);
        mAskerObject = std::make_unique<cRecordingObject>("Asker", 8);
        mBox.mSceneManager = mSceneManagerObject.get();
        Open();
    }
    void TearDown() override
    {
        mIdentification.reset();
        mStorage.reset();
        mAskerObject.reset();
        mSceneManagerObject.reset();
        cProgramSettings().remove("Setup/CoreboxID");
        cRegistryFixture::TearDown();
    }
    void Open()
    {
        mIdentification.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("sram"), 0x200000, false, true);
        mIdentification = std::make_unique<cQuentaIdentification>(&mBox, mStorage.get());
        gQuentaIdentification = mIdentification.get();
    }
    // Sends a request from the asker and returns the one reply it gets.
    cJXNetMessage Ask(UWORD method, const std::vector<UBYTE>& payload = {})
    {
        Asker().Clear();
        cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), method, static_cast<UWORD>(payload.size()),
                                      Asker().GetHandle(), 0);
        for (size_t i = 0; i < payload.size(); ++i)
            m.SetUBYTE(payload[i], static_cast<UWORD>(i));
        Send(m);
        Drain();
        std::vector<cJXNetMessage> replies = ReceivedWithMethod(Asker(), M_REPLY_OK);
        EXPECT_EQ(1u, replies.size()) << "method " << method;
        return replies.empty() ? cJXNetMessage() : replies.front();
    }

    cRecordingObject& Asker() { return *mAskerObject; }
    cKQXStageBoxSceneManager& SceneManager() { return *mSceneManagerObject; }

    QTemporaryDir mFolder;
    cHollowQuentaBox mBox;
    std::unique_ptr<cKQXStageBoxSceneManager> mSceneManagerObject;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cRecordingObject> mAskerObject;
    cLogCapture mLog;
};

TEST_F(QuentaIdentificationTest, FreshMemoryGetsDefaultsAndMarkersThatSurviveARestart)
{
    EXPECT_EQ(DefaultMixer(), mIdentification->GetMixerConfiguration());
    EXPECT_EQ(sInputConfigurationSettings(), mIdentification->GetInputConfiguration());
    const auto& trace = mStorage->GetAllocationTrace();
    ASSERT_EQ(4u, trace.size());
    EXPECT_EQ(0, trace[0].mOffset);
    EXPECT_EQ(2u, trace[0].mSize);
    EXPECT_EQ(11u, trace[1].mSize);
    EXPECT_EQ(64u, trace[2].mSize);
    EXPECT_EQ(2u, trace[3].mSize);
    EXPECT_EQ(0x62D4, ReadNonVolatileUWORD(mStorage->GetStartAddress() + trace[0].mOffset));
    EXPECT_EQ(0x121F, ReadNonVolatileUWORD(mStorage->GetStartAddress() + trace[3].mOffset));

    sMixerConfigurationSettings changed = DefaultMixer();
    changed.mStereoGroups = 4;
    ASSERT_TRUE(mIdentification->SetMixerConfiguration(changed));
    Open();
    EXPECT_EQ(changed, mIdentification->GetMixerConfiguration());
}

TEST_F(QuentaIdentificationTest, StoredCountsBeyondTheEngineAreReplacedByDefaultsAtStart)
{
    // Valid markers around a record that asks for 100 mono groups.
    UBYTE* mixer = mStorage->GetStartAddress() + mStorage->GetAllocationTrace()[1].mOffset;
    mixer[0] = 100;
    Open();
    EXPECT_EQ(DefaultMixer(), mIdentification->GetMixerConfiguration());
}

TEST_F(QuentaIdentificationTest, AnswersTheIdentityRequests)
{
    mIdentification->SetUSBDeviceText(cUSBManager("Dummy", nullptr).GetDeviceText());
    mBox.mConstructionError = 13;
    mBox.mStartupFlags->mFlags[2] = 7;

    EXPECT_EQ(std::string("KQXVN64Stagebox V1.72 - Rev. 44700") + '\0', Text(Ask(256)));
    const cJXNetMessage status = Ask(257);
    ASSERT_EQ(1, status.mLength);
    EXPECT_EQ(13, status.GetUBYTE(0));
    EXPECT_EQ("V1.7X - Rev. 44700", Text(Ask(258)));
    EXPECT_EQ(std::string("No Device") + std::string(4, '\0'), Text(Ask(263)));
    EXPECT_EQ(std::string("\0\0\1\0", 4), Text(Ask(274)));

    const cJXNetMessage network = Ask(261);
    ASSERT_EQ(49, network.mLength);
    EXPECT_EQ(0, network.GetUBYTE(0));
    EXPECT_EQ("192.168.1.70    255.255.255.0   192.168.1.254   ", Text(network).substr(1));
}

TEST_F(QuentaIdentificationTest, UnitTypesGiveTheirTypeTextAndAnUnknownOneIsReported)
{
    const struct
    {
        int mType;
        const char* mText;
    } cases[] = {{1, "KQXVN32Stagebox"}, {4, "KQXVNK32Stagebox"}, {7, "KQXVN0Stagebox"}, {9, "KQXUnknownStagebox"}};
    for (const auto& c : cases)
    {
        cProgramSettings().setValue("Setup/CoreboxID", c.mType);
        Open();
        mLog.Clear();
        EXPECT_EQ(std::string(c.mText) + " V1.72 - Rev. 44700" + '\0', Text(Ask(256))) << c.mType;
        EXPECT_EQ(c.mType == 9, mLog.Contains("Unknown UnitType: 9")) << c.mType;
    }
}

TEST_F(QuentaIdentificationTest, UnitNameIsSetWithoutTrailingBlanksAndAShortMessageIsReadOnlyAsFarAsItGoes)
{
    Ask(259);
    EXPECT_EQ(std::string("KQX Editor") + std::string(6, '\0'), Text(Ask(259)));

    cJXNetMessage set = MakeMessage(mIdentification->GetHandle(), 260, 16, Asker().GetHandle());
    std::memcpy(set.GetPointer(0), "Front of House  ", 16);
    Send(set);
    Drain();
    EXPECT_STREQ("Front of House", mIdentification->GetUnitName());

    cJXNetMessage shortName = MakeMessage(mIdentification->GetHandle(), 260, 3, Asker().GetHandle());
    std::memcpy(shortName.GetPointer(0), "Mon", 3);
    Send(shortName);
    Drain();
    EXPECT_STREQ("Mon", mIdentification->GetUnitName());
    // A new object reads the name back from the unit-name file.
    Open();
    EXPECT_STREQ("Mon", mIdentification->GetUnitName());
}

TEST_F(QuentaIdentificationTest, MixerConfigurationIsAcceptedForwardedOrRefused)
{
    cRecordingObject subscriber("Subscriber", 8);
    SubscribeLocal(*mIdentification, subscriber, 4098);
    Drain();
    const UWORD id = mIdentification->GetHandle();

    // A change with the keep-scenes flag: stored and announced, scenes not checked again.
    sMixerConfigurationSettings changed = DefaultMixer();
    changed.mMonoMatrices = 8;
    Send(MixerMessage(id, 264, changed, 1, Asker().GetHandle()));
    Drain();
    EXPECT_EQ(changed, mIdentification->GetMixerConfiguration());
    EXPECT_TRUE(mLog.Contains("New Mixer Configuration: MG = 10, SG = 0, MFx = 0, SFx = 0, MA = 10, SA = 0, MC = 1, "
                              "MSt = true, P = 1, MM = 8, SM = 0",
                              3));
    EXPECT_EQ(0, SceneManager().GetSceneChecks());
    ASSERT_EQ(1u, ReceivedWithMethod(subscriber, 4098).size());

    // The same record again changes nothing but is still passed on.
    Send(MixerMessage(id, 4098, changed, 0, Asker().GetHandle()));
    Drain();
    EXPECT_EQ(2u, ReceivedWithMethod(subscriber, 4098).size());
    EXPECT_EQ(0, SceneManager().GetSceneChecks());

    // A change without the flag makes the scene manager check its scenes.
    Send(MixerMessage(id, 264, DefaultMixer(), 0, Asker().GetHandle()));
    Drain();
    EXPECT_EQ(1, SceneManager().GetSceneChecks());

    // 17 FX sends: refused; the subscribers see the record still in force, not the refused one.
    sMixerConfigurationSettings invalid = DefaultMixer();
    invalid.mMonoFXSends = 17;
    Send(MixerMessage(id, 264, invalid, 0, Asker().GetHandle()));
    Drain();
    EXPECT_TRUE(mLog.Contains("Not a valid mixer configuration"));
    EXPECT_EQ(DefaultMixer(), mIdentification->GetMixerConfiguration());
    std::vector<cJXNetMessage> seen = ReceivedWithMethod(subscriber, 4098);
    ASSERT_EQ(4u, seen.size());
    sMixerConfigurationSettings announced;
    announced.UnpackJXNetMessage(seen.back(), 0);
    EXPECT_EQ(DefaultMixer(), announced);
    EXPECT_EQ(1, SceneManager().GetSceneChecks());

    // Too short to hold a record: nothing is read past it, the stored record is announced.
    cJXNetMessage truncated = MakeMessage(id, 264, 5, Asker().GetHandle());
    Send(truncated);
    Drain();
    EXPECT_TRUE(mLog.Contains("Mixer configuration message too short: 5 bytes"));
    seen = ReceivedWithMethod(subscriber, 4098);
    ASSERT_EQ(5u, seen.size());
    ASSERT_EQ(12, seen.back().mLength);
    EXPECT_EQ(DefaultMixer(), mIdentification->GetMixerConfiguration());
}

TEST_F(QuentaIdentificationTest, InputConfigurationIsStoredAndForwardedAndAShortOneRefused)
{
    cRecordingObject subscriber("Subscriber", 8);
    SubscribeLocal(*mIdentification, subscriber, 4099);
    Drain();
    const UWORD id = mIdentification->GetHandle();

    cJXNetMessage m = MakeMessage(id, 265, 65, Asker().GetHandle());
    std::memset(m.GetPointer(0), 0, 65);
    m.SetUBYTE(1, 0);
    m.SetUBYTE(1, 63);
    m.SetUBYTE(1, 64); // keep scenes
    Send(m);
    Drain();
    EXPECT_EQ(1, mIdentification->GetInputConfiguration().mStereo[0]);
    EXPECT_EQ(1, mIdentification->GetInputConfiguration().mStereo[63]);
    EXPECT_EQ(0, SceneManager().GetSceneChecks());
    ASSERT_EQ(1u, ReceivedWithMethod(subscriber, 4099).size());

    m.SetUBYTE(0, 64);
    Send(m);
    Drain();
    EXPECT_EQ(1, SceneManager().GetSceneChecks());

    cJXNetMessage truncated = MakeMessage(id, 265, 10, Asker().GetHandle());
    std::memset(truncated.GetPointer(0), 0, 10);
    Send(truncated);
    Drain();
    EXPECT_TRUE(mLog.Contains("Input configuration message too short: 10 bytes"));
    EXPECT_EQ(1, mIdentification->GetInputConfiguration().mStereo[0]);
    const std::vector<cJXNetMessage> seen = ReceivedWithMethod(subscriber, 4099);
    ASSERT_EQ(3u, seen.size());
    ASSERT_EQ(65, seen.back().mLength);
    EXPECT_EQ(1, seen.back().GetUBYTE(0));
}

TEST_F(QuentaIdentificationTest, NewSubscribersGetTheCurrentRecords)
{
    cRecordingObject subscriber("Subscriber", 8);
    SubscribeLocal(*mIdentification, subscriber, 4098, true);
    SubscribeLocal(*mIdentification, subscriber, 4099, true);
    SubscribeLocal(*mIdentification, subscriber, 4100, true);
    Drain();
    const std::vector<cJXNetMessage> mixer = ReceivedWithMethod(subscriber, 4098);
    ASSERT_EQ(1u, mixer.size());
    ASSERT_EQ(12, mixer[0].mLength);
    EXPECT_EQ(0xFF, mixer[0].GetUBYTE(11));
    const std::vector<cJXNetMessage> input = ReceivedWithMethod(subscriber, 4099);
    ASSERT_EQ(1u, input.size());
    EXPECT_EQ(65, input[0].mLength);
    const std::vector<cJXNetMessage> attached = ReceivedWithMethod(subscriber, 4100);
    ASSERT_EQ(1u, attached.size());
    EXPECT_EQ(0, attached[0].GetUBYTE(0));
}

TEST_F(QuentaIdentificationTest, RequestsWithoutTheirDataOrWithoutAnEngineAreHarmless)
{
    const UWORD id = mIdentification->GetHandle();
    Send(MakeMessage(id, 273, 0, Asker().GetHandle()));
    Send(MakeMessage(id, 273, 1, Asker().GetHandle()));
    Send(MakeMessage(id, 4096, 0, Asker().GetHandle()));
    Send(MakeMessage(id, 272, 0, Asker().GetHandle()));
    Drain();
    EXPECT_TRUE(mLog.Contains("Device update request without a device number"));
    EXPECT_TRUE(mLog.Contains("Setting message without data"));
    EXPECT_TRUE(Asker().Received().empty());
}

TEST_F(QuentaIdentificationTest, TheProcessWidePointerIsClearedWithItsObject)
{
    EXPECT_EQ(mIdentification.get(), gQuentaIdentification);
    mIdentification.reset();
    EXPECT_EQ(nullptr, gQuentaIdentification);
}
