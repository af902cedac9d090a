#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"

#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/ApplicationStageboxInterface.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
sMixerConfigurationSettings Configuration(UBYTE monoGroups)
{
    sMixerConfigurationSettings s;
    s.mMonoGroups = monoGroups;
    s.mMonoAuxes = 10;
    s.mMainMixMode = MAIN_MIX_MODE_LR;
    s.mMainLRStereo = 1;
    s.mPAFLs = 1;
    return s;
}

// The rack's identification as far as the discovery object follows it.
class cFakeRackIdentification : public cNetObject
{
public:
    cFakeRackIdentification()
        : cNetObject("Quenta Box Identification", 7)
    {
    }
    ~cFakeRackIdentification() override { UnregisterNetworkObject(); }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJXNetMessage message;
        if (sourceMethod == PARAMETER_BASE + 2)
            message = MixerMessage(mMixer);
        else if (sourceMethod == PARAMETER_BASE + 3)
        {
            message.SetLength(sInputConfigurationSettings::GetPackedLength() + 1);
            sInputConfigurationSettings().PackJXNetMessage(message, 0);
        }
        else
        {
            message.SetLength(1);
            message.SetUBYTE(1, 0);
        }
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = mHandle;
        message.mMethod = destinationMethod;
        Send(message);
    }
    static cJXNetMessage MixerMessage(const sMixerConfigurationSettings& settings, UBYTE flag = 0xFF)
    {
        cJXNetMessage message(static_cast<UWORD>(sMixerConfigurationSettings::GetPackedLength() + 1));
        settings.PackJXNetMessage(message, 0);
        message.SetUBYTE(flag, sMixerConfigurationSettings::GetPackedLength());
        return message;
    }
    sMixerConfigurationSettings mMixer = Configuration(10);
};

class cOwner : public cApplicationStageboxInterface
{
public:
    void MixerConfigurationChanged(UBYTE flag, bool changed) override
    {
        mEvents.push_back("mixer " + std::to_string(flag) + (changed ? " changed" : " same"));
    }
    void InputConfigurationChanged() override { mEvents.push_back("input"); }
    void StageBoxConnectionTimeout() override { mEvents.push_back("timeout"); }
    void StageBoxConnected() override { mEvents.push_back("connected"); }
    void StageBoxVersionMissmatch() override { mEvents.push_back("version"); }
    void StageBoxUnitTypeInvalid() override { mEvents.push_back("type"); }
    std::vector<std::string> mEvents;
};
} // namespace

class StageBoxDiscoveryObjectTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
    }
    void TearDown() override
    {
        mDiscovery.reset();
        mRack.reset();
        cRegistryFixture::TearDown();
    }
    void MakeLinks()
    {
        cSystemBuilder* builder = GetSystemBuilder();
        for (int i = 0; i < 200 && (builder->GetQueued() != 0 || builder->IsBusy()); ++i)
        {
            Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
            Drain();
        }
        Drain();
    }
    void FromRack(UWORD method, cJXNetMessage message)
    {
        message.mConnectionId = 0;
        message.mSource = mRack->GetHandle();
        message.mDestination = mDiscovery->GetHandle();
        message.mMethod = method;
        Send(message);
        Drain();
    }

    std::unique_ptr<cFakeRackIdentification> mRack;
    std::unique_ptr<cStageBoxDiscoveryObject> mDiscovery;
    cOwner mOwner;
};

TEST_F(StageBoxDiscoveryObjectTest, TheInProcessRackIsReportedReadyOnceItsConfigurationArrives)
{
    mRack = std::make_unique<cFakeRackIdentification>();
    mDiscovery = std::make_unique<cStageBoxDiscoveryObject>("");
    ASSERT_TRUE(mDiscovery->FollowsRack());
    MakeLinks();
    ASSERT_TRUE(mDiscovery->HasConfiguration());
    EXPECT_TRUE(mDiscovery->IsReady());
    EXPECT_EQ(10, mDiscovery->GetMixerConfiguration().mMonoGroups);
    EXPECT_TRUE(mDiscovery->GetMixerConfigurationFlag());

    // An owner that comes after the first configuration hears of it at once, and once.
    mDiscovery->SetOwner(&mOwner);
    mDiscovery->SetOwner(&mOwner);
    EXPECT_EQ(std::vector<std::string>{"connected"}, mOwner.mEvents);

    // Later configurations are changes; an equal or invalid one changes nothing.
    FromRack(cStageBoxDiscoveryObject::P_MIXER_CONFIGURATION, cFakeRackIdentification::MixerMessage(Configuration(8), 0));
    FromRack(cStageBoxDiscoveryObject::P_MIXER_CONFIGURATION, cFakeRackIdentification::MixerMessage(Configuration(8), 1));
    FromRack(cStageBoxDiscoveryObject::P_MIXER_CONFIGURATION, cFakeRackIdentification::MixerMessage(Configuration(200)));
    cJXNetMessage input(sInputConfigurationSettings::GetPackedLength());
    FromRack(cStageBoxDiscoveryObject::P_INPUT_CONFIGURATION, input);
    FromRack(cStageBoxDiscoveryObject::P_INPUT_CONFIGURATION, cJXNetMessage(3)); // too short
    EXPECT_EQ((std::vector<std::string>{"connected", "mixer 0 changed", "mixer 1 same", "mixer 1 same", "input"}),
              mOwner.mEvents);
    EXPECT_EQ(8, mDiscovery->GetMixerConfiguration().mMonoGroups);
    mDiscovery->SetOwner(nullptr);
}

TEST_F(StageBoxDiscoveryObjectTest, AnOwnerSetEarlyHearsTheFirstConfiguration)
{
    mRack = std::make_unique<cFakeRackIdentification>();
    mDiscovery = std::make_unique<cStageBoxDiscoveryObject>("");
    mDiscovery->SetOwner(&mOwner);
    EXPECT_TRUE(mOwner.mEvents.empty());
    MakeLinks();
    // The input configuration's link is made after the mixer configuration's.
    EXPECT_EQ((std::vector<std::string>{"connected", "input"}), mOwner.mEvents);
    mDiscovery->SetOwner(nullptr);
}

TEST_F(StageBoxDiscoveryObjectTest, ARackElsewhereOrMissingIsNotLinked)
{
    mDiscovery = std::make_unique<cStageBoxDiscoveryObject>("");
    EXPECT_FALSE(mDiscovery->FollowsRack());
    mRack = std::make_unique<cFakeRackIdentification>();
    mDiscovery = std::make_unique<cStageBoxDiscoveryObject>("rack-2");
    EXPECT_FALSE(mDiscovery->FollowsRack());
    EXPECT_STREQ("rack-2/", mDiscovery->GetNamePrefix());
    EXPECT_EQ(0u, GetSystemBuilder()->GetQueued());
}
