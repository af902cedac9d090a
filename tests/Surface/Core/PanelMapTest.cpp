#include "Surface/Core/SwitchLEDUSBDriver.h"

#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "KQXCommon/SurfaceUserIdentification.h"
#include "Surface/Core/LayerSwitchDriver.h"
#include "Surface/Core/RadioSwitchManager.h"
#include "Surface/Core/SurfaceLEDDriver.h"
#include "Surface/Core/SurfaceRGBLEDDriver.h"
#include "Surface/Core/SwitchDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// An application whose user may or may not press the encoder function keys.
class cPermissionApplication : public cApplicationBase
{
public:
    bool CurrentUserHasPermission(eUserPermissions permission) override
    {
        return permission != USER_PERMISSION_ROTARY_FUNCTION_KEYS || mRotaryFunctionKeys;
    }
    void ActionTickHook() override {}
    bool mRotaryFunctionKeys = false;
};

class PanelMapTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
    }
    cSwitchLEDUSBDriver& Build(ULONG unitType, cApplicationBase* application = nullptr)
    {
        mPanel.reset();
        mDiscovery = std::make_unique<cSurfaceHardwareDiscoveryBase>();
        mDiscovery->SetUnitType(unitType);
        mPanel = std::make_unique<cSwitchLEDUSBDriver>(*mDiscovery, nullptr, unitType >= UNIT_TYPE_K1200, application);
        return *mPanel;
    }
    void TearDown() override
    {
        mRecorder.reset();
        mPanel.reset();
        cRegistryFixture::TearDown();
    }
    // Runs the queued links to the end; false when one is left waiting.
    static bool MakeLinks()
    {
        cSystemBuilder* builder = GetSystemBuilder();
        for (int i = 0; i < 2000 && (builder->GetQueued() != 0 || builder->IsBusy()); ++i)
        {
            Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
            Drain();
        }
        Drain();
        return builder->GetQueued() == 0 && !builder->IsBusy();
    }
    bool Lit(UWORD byte, UBYTE mask) const { return (mPanel->GetLEDImageByte(byte) & mask) == 0; }
    cSwitchDriver* Key(const char* name) const
    {
        cSwitchDriver* key = mPanel->GetPanelSwitch(name);
        EXPECT_NE(nullptr, key) << name;
        return key;
    }
    // One poll of a key's switch object with the key down or up, as the tick does it.
    void Poll(cSwitchDriver* key, bool down)
    {
        mPanel->SetSwitchImageBits(key->GetKeyByte(), key->GetKeyMask(), down);
        key->GetAudioObject()->ActionTick();
        Drain();
    }
    void Set(cNetObject* object, UWORD parameter, UBYTE value)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), parameter, 1);
        message.SetUBYTE(value, 0);
        Send(message);
        Drain();
    }
    static std::vector<std::pair<UWORD, UBYTE>> Told(cRecordingObject& recorder)
    {
        std::vector<std::pair<UWORD, UBYTE>> told;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod >= PARAMETER_BASE && m.mLength == 1)
                told.emplace_back(m.mMethod, m.GetUBYTE(0));
        recorder.Clear();
        return told;
    }

    cLogCapture mLog;
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mDiscovery;
    std::unique_ptr<cSwitchLEDUSBDriver> mPanel;
    std::unique_ptr<cRecordingObject> mRecorder;
};

using tTold = std::vector<std::pair<UWORD, UBYTE>>;

TEST_F(PanelMapTest, EveryNameOfASeriesExistsOnEachOfItsTypesAndEveryLinkIsMade)
{
    const struct
    {
        std::vector<ULONG> mTypes;
        size_t mUserKeys;
    } series[] = {{{UNIT_TYPE_Q2400, UNIT_TYPE_Q3600, UNIT_TYPE_Q4800}, 26},
                  {{UNIT_TYPE_K1200, UNIT_TYPE_K1600, UNIT_TYPE_K2000}, 19}};
    const std::string bank02 = "Control Surface Fader Bank 02 Radio Switch Manager";
    for (const auto& s : series)
    {
        std::set<std::string> seriesNames;
        std::vector<std::vector<std::string>> perType;
        for (ULONG type : s.mTypes)
        {
            SCOPED_TRACE(type);
            cSwitchLEDUSBDriver& panel = Build(type);
            const std::vector<std::string> names = panel.GetPanelObjectNames();
            const std::set<std::string> unique(names.begin(), names.end());
            EXPECT_EQ(names.size(), unique.size()) << "a name twice";
            EXPECT_EQ(s.mUserKeys, panel.GetUserKeyCount());
            // The groups and the user keys, in the series' order.
            EXPECT_EQ("Control Surface 48V Switch", names.front());
            char last[64];
            std::snprintf(last, sizeof last, "Control Surface User %02zu LED", s.mUserKeys);
            EXPECT_EQ(last, names.back());
            EXPECT_TRUE(unique.count("Control Surface Encoder Function Switch Manager"));
            EXPECT_TRUE(unique.count("Control Surface Fader Bank 03 Radio Switch Manager"));
            EXPECT_TRUE(unique.count("Control Surface Fader Bank 03 Layer 06 Peak LED"));
            EXPECT_TRUE(unique.count("Control Surface Settings Soft Lower 3 Rotary LED"));
            EXPECT_TRUE(unique.count("Control Surface Width Shift Switch"));
            EXPECT_EQ(type == UNIT_TYPE_Q3600 || type == UNIT_TYPE_Q4800, unique.count(bank02) == 1);
            for (UBYTE key = 0; key < panel.GetUserKeyCount(); ++key)
                EXPECT_FALSE(panel.GetUserSwitch(key)->IsEnabled());
            // Every group finds its members: nothing is left waiting for a missing name.
            EXPECT_TRUE(MakeLinks());
            EXPECT_EQ(1, panel.GetPanelSwitch("Control Surface View 01 Switch")->GetCurrentState());
            EXPECT_EQ(0, panel.GetPanelSwitch("Control Surface View 02 Switch")->GetCurrentState());
            seriesNames.insert(names.begin(), names.end());
            perType.push_back(names);
        }
        // Type 9 lacks only the middle bank; the others have the whole series.
        for (size_t t = 0; t < perType.size(); ++t)
        {
            std::vector<std::string> missing;
            for (const std::string& name : seriesNames)
                if (std::find(perType[t].begin(), perType[t].end(), name) == perType[t].end())
                    missing.push_back(name);
            if (s.mTypes[t] == UNIT_TYPE_Q2400)
            {
                EXPECT_EQ(13u, missing.size()); // six layer keys, six peak LEDs and their group
                for (const std::string& name : missing)
                    EXPECT_NE(std::string::npos, name.find("Fader Bank 02")) << name;
            }
            else
            {
                EXPECT_TRUE(missing.empty()) << s.mTypes[t] << ": " << (missing.empty() ? "" : missing.front());
            }
        }
    }
}

TEST_F(PanelMapTest, EachTypePlacesItsKeysAndPlaceholdersShowNothing)
{
    const struct
    {
        ULONG mType;
        const char* mName;
        UBYTE mKeyByte, mKeyMask;
        UWORD mLEDByte;
        UBYTE mLEDMask;
    } keys[] = {
        {UNIT_TYPE_Q3600, "Control Surface View 01 Switch", 23, 0x04, 30, 0x04},
        {UNIT_TYPE_Q2400, "Control Surface View 01 Switch", 15, 0x04, 30, 0x04},
        {UNIT_TYPE_Q2400, "Control Surface Fader Bank 01 Layer 06 Switch", 33, 0x80, 44, 0x80},
        {UNIT_TYPE_Q4800, "Control Surface Fader Bank 03 Layer 05 Switch", 44, 0x01, 63, 0x40},
        {UNIT_TYPE_Q4800, "Control Surface Width Shift Switch", 255, 0x01, cSwitchDriver::NO_LED, 0},
        {UNIT_TYPE_K1600, "Control Surface 48V Switch", 44, 0x80, 128, 0},
        {UNIT_TYPE_K1600, "Control Surface Settings Help Switch", 13, 0x04, 30, 0x20},
        {UNIT_TYPE_K2000, "Control Surface Processing Help Switch", 13, 0x04, 30, 0x20},
        {UNIT_TYPE_K2000, "Control Surface Settings Help Switch", 5, 0x02, 21, 0x40},
        {UNIT_TYPE_K2000, "Control Surface Settings East Page 02 Switch", 44, 0x80, 128, 0},
        {UNIT_TYPE_K1200, "Control Surface Copy Switch", 38, 0x80, cSwitchDriver::NO_LED, 0},
        {UNIT_TYPE_K1200, "Control Surface Encoder Function 07 Switch", 38, 0x40, 45, 0x40},
        {UNIT_TYPE_K1200, "Control Surface Fader Bank 03 Layer 01 Switch", 44, 0x80, 128, 0},
    };
    for (const auto& k : keys)
    {
        SCOPED_TRACE(k.mName);
        Build(k.mType);
        cSwitchDriver* key = Key(k.mName);
        ASSERT_NE(nullptr, key);
        EXPECT_EQ(k.mKeyByte, key->GetKeyByte());
        EXPECT_EQ(k.mKeyMask, key->GetKeyMask());
        EXPECT_EQ(k.mLEDByte, key->GetLEDByte());
        EXPECT_EQ(k.mLEDMask, key->GetLEDMask());
    }

    // A compact placeholder key never reads pressed, and its LED changes nothing shown.
    cSwitchLEDUSBDriver& compact = Build(UNIT_TYPE_K1600);
    cSwitchDriver* phantom = Key("Control Surface 48V Switch");
    for (int poll = 0; poll < 40; ++poll)
        EXPECT_EQ(0, phantom->GetState());
    phantom->SetState(1);
    compact.GetPanelLED("Control Surface Auto LED")->SetLED(1);
    compact.GetPanelRGBLED("Control Surface Processing Soft Upper 1 Rotary LED")->SetLED(5);
    for (UWORD byte = 0; byte < 128; ++byte)
        EXPECT_EQ(0, static_cast<UBYTE>(~compact.GetLEDImageByte(byte)) & 0xBE) << byte;
    // The user keys' RGB LEDs share bytes: key 1 the low nibble, key 2 the high one.
    compact.GetUserLED(1)->SetLED(3);
    EXPECT_EQ(static_cast<UBYTE>(0xCF), compact.GetLEDImageByte(20));
}

TEST_F(PanelMapTest, KeyBehavioursAndTheEnableSwitches)
{
    cSwitchLEDUSBDriver& panel = Build(UNIT_TYPE_Q3600);
    // 48V must be held: 24 polls change nothing, 26 toggle once.
    cSwitchDriver* phantom = Key("Control Surface 48V Switch");
    panel.SetSwitchImageBits(11, 0x01, true);
    for (int poll = 0; poll < 24; ++poll)
        EXPECT_EQ(0, phantom->GetState());
    panel.SetSwitchImageBits(11, 0x01, false);
    phantom->GetState();
    panel.SetSwitchImageBits(11, 0x01, true);
    int toggles = 0;
    UBYTE last = 0;
    for (int poll = 0; poll < 26; ++poll)
    {
        const UBYTE state = phantom->GetState();
        toggles += state != last;
        last = state;
    }
    EXPECT_EQ(1, toggles);
    EXPECT_EQ(1, phantom->GetCurrentState());
    EXPECT_TRUE(Lit(22, 0x01));

    // HPF In shows its LED while off.
    cSwitchDriver* hpf = Key("Control Surface HPF In Switch");
    hpf->SetState(0);
    EXPECT_TRUE(Lit(22, 0x40));
    hpf->SetState(1);
    EXPECT_FALSE(Lit(22, 0x40));
    hpf->SetState(0);

    // A momentary key follows the key; a user key does nothing until enabled.
    cSwitchDriver* store = Key("Control Surface Store Switch");
    panel.SetSwitchImageBits(2, 0x01, true);
    EXPECT_EQ(1, store->GetState());
    panel.SetSwitchImageBits(2, 0x01, false);
    EXPECT_EQ(0, store->GetState());
    cSwitchDriver* user = panel.GetUserSwitch(0);
    panel.SetSwitchImageBits(5, 0x01, true);
    EXPECT_EQ(0, user->GetState());
    user->SetEnabled(true);
    EXPECT_EQ(1, user->GetState());

    // The processing-surface switches: disabled keys and LEDs go dark, LPF In stays.
    panel.GetPanelLED("Control Surface Preamp Peak LED")->SetLED(1);
    panel.SetHPFSwitchEnabled(false);
    panel.SetPreampSwitchesEnabled(false);
    panel.SetPolarityControlsEnabled(false);
    panel.SetPEQSwitchesEnabled(false);
    EXPECT_FALSE(Lit(22, 0x40));
    EXPECT_FALSE(Lit(22, 0x01));
    EXPECT_FALSE(Lit(22, 0x02));
    for (const char* name : {"Control Surface HPF In Switch", "Control Surface 48V Switch", "Control Surface Pad Switch",
                             "Control Surface Polarity Switch", "Control Surface PEQ In Switch",
                             "Control Surface Width Shift Switch"})
        EXPECT_FALSE(Key(name)->IsEnabled()) << name;
    EXPECT_TRUE(Key("Control Surface LPF In Switch")->IsEnabled());
    panel.SetLPFSwitchEnabled(false);
    EXPECT_FALSE(Key("Control Surface LPF In Switch")->IsEnabled());
    panel.SetPolarityControlsEnabled(true);
    EXPECT_TRUE(Lit(22, 0x02));
}

class RadioGroupTest : public PanelMapTest
{
protected:
    void SetUp() override
    {
        PanelMapTest::SetUp();
        Build(UNIT_TYPE_Q3600, &mApplication);
        ASSERT_TRUE(MakeLinks());
        mRecorder = std::make_unique<cRecordingObject>("Recorder", 4);
    }
    cRadioSwitchManager* Group(const char* name)
    {
        cRadioSwitchManager* group = mPanel->GetRadioSwitchManager(name);
        EXPECT_NE(nullptr, group) << name;
        return group;
    }
    void Listen(cRadioSwitchManager* group)
    {
        SubscribeLocally(group, cRadioSwitchManager::M_SELECTED, mRecorder.get());
        SubscribeLocally(group, cRadioSwitchManager::M_MEMBER_PRESSED, mRecorder.get());
        Drain();
        mRecorder->Clear();
    }

    cPermissionApplication mApplication;
};

TEST_F(RadioGroupTest, OneViewKeyIsLitAndSwitchingItOffReturnsToThePreviousOne)
{
    cRadioSwitchManager* views = Group("Control Surface View Switch Manager");
    Listen(views);
    cSwitchDriver* view[4];
    for (int i = 0; i < 4; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Control Surface View %02d Switch", i + 1);
        view[i] = Key(name);
        Poll(view[i], false);
    }
    EXPECT_TRUE(Lit(30, 0x04));

    // Pressing View 03 selects it and darkens View 01; pressing it again leaves it on and
    // says nothing.
    Poll(view[2], true);
    EXPECT_EQ((tTold{{4096, 2}, {4099, 2}}), Told(*mRecorder));
    EXPECT_FALSE(Lit(30, 0x04));
    EXPECT_TRUE(Lit(30, 0x10));
    EXPECT_EQ(0, view[0]->GetCurrentState());
    Poll(view[2], false);
    Poll(view[2], true);
    Poll(view[2], false);
    EXPECT_TRUE(Told(*mRecorder).empty());
    EXPECT_EQ(1, view[2]->GetCurrentState());

    // Selected 2, previous 0: member 2 switched off returns to member 1.
    Set(view[2]->GetAudioObject(), PARAMETER_BASE, 0);
    EXPECT_EQ((tTold{{4096, 0}}), Told(*mRecorder));
    EXPECT_EQ(1, view[0]->GetCurrentState());
    EXPECT_EQ(0, view[2]->GetCurrentState());

    // Disabled: a selection changes nothing shown until enabled; a pressed member goes off at once.
    Set(views, cRadioSwitchManager::M_DISABLED, 1);
    EXPECT_EQ(0, view[0]->GetCurrentState());
    Set(views, cRadioSwitchManager::M_SELECTED, 3);
    EXPECT_EQ(3, views->GetSelectedIndex());
    EXPECT_EQ(0, view[3]->GetCurrentState());
    Told(*mRecorder);
    Poll(view[1], true);
    Poll(view[1], false);
    EXPECT_EQ(0, view[1]->GetCurrentState());
    EXPECT_EQ((tTold{{4099, 1}}), Told(*mRecorder));
    Set(views, cRadioSwitchManager::M_DISABLED, 0);
    EXPECT_EQ(1, view[3]->GetCurrentState());
    EXPECT_TRUE(Lit(30, 0x20));

    // Index n is refused and not passed on.
    Set(views, cRadioSwitchManager::M_SELECTED, 4);
    EXPECT_TRUE(mLog.Contains("Radio Switch Control Surface View Switch Manager, Out-of-range, 4"));
    EXPECT_TRUE(Told(*mRecorder).empty());
    EXPECT_EQ(3, views->GetSelectedIndex());
}

TEST_F(RadioGroupTest, TheLitLayerKeyReportsEveryPress)
{
    cRadioSwitchManager* bank = Group("Control Surface Fader Bank 01 Radio Switch Manager");
    Listen(bank);
    cSwitchDriver* layer1 = Key("Control Surface Fader Bank 01 Layer 01 Switch");
    cSwitchDriver* layer3 = Key("Control Surface Fader Bank 01 Layer 03 Switch");
    Poll(layer1, false);
    Poll(layer3, false);
    EXPECT_TRUE(Lit(32, 0x04));

    Poll(layer1, true);
    EXPECT_EQ((tTold{{4099, 0}}), Told(*mRecorder));
    Poll(layer1, true); // held: no second press
    Poll(layer1, false);
    EXPECT_TRUE(Told(*mRecorder).empty());
    EXPECT_EQ(1, layer1->GetCurrentState());

    Poll(layer3, true);
    EXPECT_EQ((tTold{{4096, 2}, {4099, 2}}), Told(*mRecorder));
    EXPECT_FALSE(Lit(32, 0x04));
    EXPECT_TRUE(Lit(32, 0x10));
}

TEST_F(RadioGroupTest, EncoderFunctionKeysNeedThePermission)
{
    cSurfaceUserIdentification users(nullptr, nullptr, "User Profile Manager");
    cRecordingObject notices("Notices", 14);
    SubscribeLocally(&users, cUserIdentification::M_PROFILES_REFRESH, &notices);
    cRadioSwitchManager* encoders = Group("Control Surface Encoder Function Switch Manager");
    Listen(encoders);
    cSwitchDriver* third = Key("Control Surface Encoder Function 03 Switch");
    Poll(third, false);
    notices.Clear();

    Poll(third, true);
    EXPECT_EQ(std::vector<UWORD>{cUserIdentification::M_PROFILES_REFRESH}, notices.ReceivedMethods());
    EXPECT_EQ(0, notices.Received().front().mLength);
    EXPECT_EQ(0, third->GetCurrentState());
    EXPECT_FALSE(Lit(42, 0x04));
    EXPECT_EQ(0, encoders->GetSelectedIndex());
    EXPECT_TRUE(Told(*mRecorder).empty());
    Poll(third, false);

    // The lit key pressed without the permission stays lit: the selection has not changed.
    cSwitchDriver* first = Key("Control Surface Encoder Function 01 Switch");
    Poll(first, false);
    notices.Clear();
    Poll(first, true);
    Poll(first, false);
    EXPECT_EQ(1u, notices.Received().size());
    EXPECT_EQ(1, first->GetCurrentState());
    EXPECT_TRUE(Lit(42, 0x01));

    mApplication.mRotaryFunctionKeys = true;
    notices.Clear();
    Poll(third, true);
    EXPECT_EQ((tTold{{4096, 2}, {4099, 2}}), Told(*mRecorder));
    EXPECT_EQ(1, third->GetCurrentState());
    EXPECT_TRUE(Lit(42, 0x04));
    EXPECT_TRUE(notices.ReceivedMethods().empty());
}
} // namespace
