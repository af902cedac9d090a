#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/SoftSettings/AMMSoftSetting.h"
#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"
#include "KQXCommon/SoftSettings/CustomMIDISoftSetting.h"
#include "KQXCommon/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "KQXCommon/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "KQXCommon/SoftSettings/LEDOnlySoftSetting.h"
#include "KQXCommon/SoftSettings/LevelSoftSetting.h"
#include "KQXCommon/SoftSettings/PAFLClearSoftSetting.h"
#include "KQXCommon/SoftSettings/PAFLComboSoftSetting.h"
#include "KQXCommon/SoftSettings/PAFLSoftSetting.h"
#include "KQXCommon/SoftSettings/SceneControlSoftSetting.h"
#include "KQXCommon/SoftSettings/SceneGoSoftSetting.h"
#include "KQXCommon/SoftSettings/SceneRecallSoftSetting.h"
#include "KQXCommon/SoftSettings/SendLevelSoftSetting.h"
#include "KQXCommon/SoftSettings/SpillsSoftSetting.h"
#include "KQXCommon/SoftSettings/SurfaceSoftSettingFactory.h"
#include "KQXCommon/SoftSettings/TapTempoSoftSetting.h"
#include "KQXCommon/SoftSettings/UnusedSoftSetting.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Ptr = std::unique_ptr<cSoftSetting>;

cJXNetMessage Bytes(const std::vector<UBYTE>& bytes)
{
    cJXNetMessage m(static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        m.SetUBYTE(bytes[i], static_cast<UWORD>(i));
    return m;
}

std::vector<UBYTE> Range(UBYTE first, size_t n)
{
    std::vector<UBYTE> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back(static_cast<UBYTE>(first + i));
    return v;
}

const sChannelStripKey kInput7(CHANNEL_STRIP_INPUT, 7);
const sChannelStripKey kAux2(CHANNEL_STRIP_STEREO_AUX, 2);

// One setting of every kind, with values away from the defaults.
std::vector<std::pair<Ptr, UWORD>> EveryKind()
{
    std::vector<std::pair<Ptr, UWORD>> v;
    v.emplace_back(Ptr(new cUnusedSoftSetting(RGB_LED_WHITE)), 4);
    v.emplace_back(Ptr(new cLEDOnlySoftSetting(SOFT_FUNCTION_STATIC_OUTPUT, RGB_LED_CYAN)), 3);
    v.emplace_back(Ptr(new cSpillsSoftSetting(RGB_LED_MAGENTA)), 4);
    v.emplace_back(Ptr(new cIPCtlrLCDViewSoftSetting(SOFT_FUNCTION_LCD_VIEW, RGB_LED_RED)), 4);
    v.emplace_back(Ptr(new cIPCtlrLayerSoftSetting(SOFT_FUNCTION_LAYER_CHANGE, 3, RGB_LED_RED)), 5);
    v.emplace_back(Ptr(new cChannelBasedSoftSetting(SOFT_FUNCTION_MUTE, kInput7, RGB_LED_RED)), 6);
    v.emplace_back(Ptr(new cLevelSoftSetting(SOFT_FUNCTION_LEVEL_UP, kInput7, 0x1234, 0xABCD, RGB_LED_BLUE)), 11);
    v.emplace_back(Ptr(new cSendLevelSoftSetting(SOFT_FUNCTION_SEND_LEVEL_DOWN, kInput7, kAux2, 5, 0x9000, RGB_LED_BLUE)), 14);
    v.emplace_back(Ptr(new cPAFLSoftSetting(kInput7, RGB_LED_GREEN, 1, true)), 9);
    v.emplace_back(Ptr(new cPAFLComboSoftSetting(kInput7, 2, RGB_LED_GREEN, 1, true)), 10);
    v.emplace_back(Ptr(new cPAFLComboSoftSetting(kInput7, 1, 321, RGB_LED_GREEN, 1, true)), 12);
    v.emplace_back(Ptr(new cPAFLClearSoftSetting(1, true, RGB_LED_CYAN)), 6);
    v.emplace_back(Ptr(new cSceneRecallSoftSetting(499, RGB_LED_CYAN)), 6);
    v.emplace_back(Ptr(new cSceneGoSoftSetting(true, RGB_LED_CYAN)), 5);
    v.emplace_back(Ptr(new cSceneControlSoftSetting(SCENE_CONTROL_UPDATE, RGB_LED_CYAN)), 5);
    v.emplace_back(Ptr(new cTapTempoSoftSetting(false, 15, false, RGB_LED_CYAN)), 7);
    v.emplace_back(Ptr(new cAMMSoftSetting(AMM_SOFT_SETTING_CHANNEL_ACTIVE, AMM_3, 40, RGB_LED_CYAN)), 7);
    v.emplace_back(Ptr(new cCustomMIDISoftSetting({0x90, 1, 2}, {0x80}, RGB_LED_CYAN)), 10);
    return v;
}

// Layer and LCD-view kinds belong to the remote-controller factories; build them here.
class cTestFactory : public cSurfaceSoftSettingFactory
{
public:
    cSoftSetting* CreateBlankSoftSetting(eSoftFunction function) override
    {
        if (function == SOFT_FUNCTION_LAYER_CHANGE)
            return new cIPCtlrLayerSoftSetting(function, 0, RGB_LED_OFF);
        if (function == SOFT_FUNCTION_LCD_VIEW)
            return new cIPCtlrLCDViewSoftSetting(function, RGB_LED_OFF);
        return cSurfaceSoftSettingFactory::CreateBlankSoftSetting(function);
    }
};
} // namespace

TEST(SoftSetting, EveryKindRoundTripsThroughMessageAndSlot)
{
    cLogCapture log;
    cTestFactory factory;
    for (auto& [setting, size] : EveryKind())
    {
        SCOPED_TRACE(static_cast<int>(setting->mFunction));
        EXPECT_EQ(setting->GetSizeofData(), size);

        cJXNetMessage message;
        setting->PackMessage(message);
        ASSERT_EQ(message.mLength, size);
        UWORD offset = 0;
        Ptr back(factory.CreateFromMessage(message, offset));
        ASSERT_TRUE(back);
        EXPECT_EQ(offset, size);
        EXPECT_TRUE(back->IsEqual(*setting));
        EXPECT_EQ(back->mColour, setting->mColour);

        std::vector<UBYTE> slot(cSoftSetting::SLOT_SIZE, 0xEE);
        UWORD slotOffset = 0;
        setting->WriteToBBSRAM(slot.data(), slotOffset, slot.size());
        Ptr fromSlot(factory.CreateFromBBSRAM(slot.data()));
        ASSERT_TRUE(fromSlot);
        EXPECT_TRUE(fromSlot->IsEqual(*setting));
        EXPECT_EQ(slot.back(), 0) << "the rest of the slot is cleared";

        Ptr copy(setting->Clone());
        EXPECT_TRUE(copy->IsEqual(*setting));
        EXPECT_NE(copy.get(), setting.get());
    }
    EXPECT_TRUE(log.Reports().empty()) << log.Reports().front().mText;
}

TEST(SoftSetting, SendLevelLayoutAndSlotAreExact)
{
    cSendLevelSoftSetting send(SOFT_FUNCTION_SEND_LEVEL_UP, kInput7, kAux2, 0x0102, 0x0304, RGB_LED_BLUE);
    cJXNetMessage message;
    send.PackMessage(message);
    const std::vector<UBYTE> expected = {9, 1, 4, 1, 1, 7, 1, 1, 2, 3, 4, 1, 5, 2};
    ASSERT_EQ(message.mLength, expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(message.GetUBYTE(static_cast<UWORD>(i)), expected[i]) << i;

    UBYTE slot[cSoftSetting::SLOT_SIZE];
    UWORD offset = 0;
    send.WriteToBBSRAM(slot, offset, sizeof slot);
    const std::vector<UBYTE> stored = {9, 4, 1, 7, 2, 1, 4, 3, 5, 2, 0};
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(slot[i], stored[i]) << i;
}

TEST(SoftSetting, SurfaceBlanksOfTheComboKeys)
{
    cSurfaceSoftSettingFactory factory;
    Ptr six(factory.CreateBlankSoftSetting(SOFT_FUNCTION_SEL_MIX_PAFL));
    Ptr eighteen(factory.CreateBlankSoftSetting(SOFT_FUNCTION_SEL_MIX_PAFL_SCENE));
    EXPECT_EQ(six->GetSizeofData(), 10);
    EXPECT_EQ(eighteen->GetSizeofData(), 12);
    EXPECT_EQ(static_cast<cPAFLComboSoftSetting*>(six.get())->mScene, 0xFFFF);

    cPAFLComboSoftSetting a(kInput7, 1, RGB_LED_RED, 2, false);
    cPAFLComboSoftSetting b(kInput7, 1, 0xFFFF, RGB_LED_GREEN, 2, false);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(b.IsEqual(a));
}

TEST(SoftSetting, OldBodiesReadAsTheirCurrentForm)
{
    cLogCapture log;
    cTestFactory factory;

    // PAFL version 1: no follow byte.
    cJXNetMessage pafl = Bytes({5, 1, 3, 1, 1, 7, 1, 2, 0xAA});
    UWORD offset = 0;
    Ptr p(factory.CreateFromMessage(pafl, offset));
    ASSERT_TRUE(p);
    EXPECT_EQ(offset, 8);
    EXPECT_EQ(static_cast<cPAFLSoftSetting*>(p.get())->mPAFLNumber, 2);
    EXPECT_FALSE(static_cast<cPAFLSoftSetting*>(p.get())->mFollowSurface);

    // Function 18 reads its scene even from a version-1 body.
    cJXNetMessage combo = Bytes({18, 1, 3, 1, 1, 7, 1, 2, 0, 0x01, 0x02});
    offset = 0;
    Ptr c(factory.CreateFromMessage(combo, offset));
    ASSERT_TRUE(c);
    EXPECT_EQ(offset, 11);
    EXPECT_EQ(static_cast<cPAFLComboSoftSetting*>(c.get())->mScene, 0x0102);

    // Version-1 scene-control modes.
    const std::vector<std::pair<UBYTE, eSceneControlMode>> modes = {
        {0, SCENE_CONTROL_NEXT}, {1, SCENE_CONTROL_PREVIOUS}, {7, SCENE_CONTROL_NEXT}};
    for (auto [raw, mode] : modes)
    {
        Ptr s(factory.CreateFromMessage(Bytes({17, 1, 3, 1, raw})));
        ASSERT_TRUE(s);
        EXPECT_EQ(static_cast<cSceneControlSoftSetting*>(s.get())->mMode, mode) << int(raw);
    }
    EXPECT_EQ(log.Count("Invalid Version 1 Scene control mode: 7."), 1);

    // The retired type 9 becomes main in messages; the slot is read as stored.
    Ptr m(factory.CreateFromMessage(Bytes({9, 1, 4, 1, 9, 0, 1, 0, 0, 0, 0, 1, 9, 1})));
    ASSERT_TRUE(m);
    auto* send = static_cast<cSendLevelSoftSetting*>(m.get());
    EXPECT_EQ(send->mChannel.mChannelStripType, CHANNEL_STRIP_MAIN);
    EXPECT_EQ(send->mSendDestination.mChannelStripType, CHANNEL_STRIP_MAIN);
    UBYTE slot[cSoftSetting::SLOT_SIZE] = {2, 2, 9, 0};
    Ptr s(factory.CreateFromBBSRAM(slot));
    EXPECT_EQ(static_cast<cChannelBasedSoftSetting*>(s.get())->mChannel.mChannelStripType, 9);
}

TEST(SoftSetting, EqualityFollowsTheKind)
{
    EXPECT_TRUE(cPAFLSoftSetting(kInput7, RGB_LED_RED, 1, true).IsEqual(cPAFLSoftSetting(kInput7, RGB_LED_BLUE, 1, true)));
    EXPECT_TRUE(cLevelSoftSetting(SOFT_FUNCTION_LEVEL_UP, kInput7, 1, 2, RGB_LED_RED)
                    .IsNotEqual(cLevelSoftSetting(SOFT_FUNCTION_LEVEL_UP, kInput7, 1, 2, RGB_LED_BLUE)));
    // A channel key is not equal to a level key on the same channel.
    EXPECT_FALSE(cChannelBasedSoftSetting(SOFT_FUNCTION_LEVEL_UP, kInput7, RGB_LED_RED)
                     .IsEqual(cLevelSoftSetting(SOFT_FUNCTION_LEVEL_UP, kInput7, 0, 0, RGB_LED_RED)));
    // AMM: only the field the mode uses counts.
    EXPECT_TRUE(cAMMSoftSetting(AMM_SOFT_SETTING_IN_OUT, AMM_2, 1, RGB_LED_RED)
                    .IsEqual(cAMMSoftSetting(AMM_SOFT_SETTING_IN_OUT, AMM_2, 9, RGB_LED_RED)));
    EXPECT_FALSE(cAMMSoftSetting(AMM_SOFT_SETTING_CHANNEL_ACTIVE, AMM_2, 1, RGB_LED_RED)
                     .IsEqual(cAMMSoftSetting(AMM_SOFT_SETTING_CHANNEL_ACTIVE, AMM_2, 9, RGB_LED_RED)));
}

TEST(SoftSetting, CustomMIDILimits)
{
    cLogCapture log;
    cSoftSettingFactoryBase factory;
    cCustomMIDISoftSetting full(Range(0x10, 15), Range(0x40, 15), RGB_LED_RED);
    EXPECT_EQ(full.GetSizeofData(), 36);
    UBYTE slot[cSoftSetting::SLOT_SIZE];
    UWORD offset = 0;
    full.WriteToBBSRAM(slot, offset, sizeof slot);
    EXPECT_EQ(offset, cSoftSetting::SLOT_SIZE);
    EXPECT_EQ(slot[2], 14);
    Ptr back(factory.CreateFromBBSRAM(slot));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(full));
    EXPECT_TRUE(log.Reports().empty()) << "a full setting fits its slot";

    // A press string of 16 bytes in a message is a failed read.
    std::vector<UBYTE> bytes = {14, 1, 1, 1, 16};
    for (UBYTE b : Range(0, 16))
        bytes.push_back(b);
    bytes.push_back(0);
    cJXNetMessage message = Bytes(bytes);
    cCustomMIDISoftSetting target({1}, {2}, RGB_LED_RED);
    offset = 0;
    EXPECT_FALSE(target.UnpackMessage(message, offset));
    EXPECT_TRUE(target.mPressString.empty());
    EXPECT_TRUE(target.mReleaseString.empty());
    EXPECT_TRUE(log.Contains("Length 16 greater max allowed MIDI string length"));
    EXPECT_EQ(factory.CreateFromMessage(message), nullptr);

    cCustomMIDISoftSetting longRelease({1}, Range(0, 16), RGB_LED_RED);
    EXPECT_EQ(longRelease.mPressString.size(), 1u);
    EXPECT_TRUE(longRelease.mReleaseString.empty());
    EXPECT_TRUE(log.Contains("Release length 16 greater max allowed MIDI string length"));
}

TEST(SoftSetting, BadDataIsARefusedRead)
{
    cLogCapture log;
    cTestFactory factory;
    // Base version 2.
    EXPECT_EQ(factory.CreateFromMessage(Bytes({2, 2, 2, 1, 1, 7})), nullptr);
    EXPECT_TRUE(log.Contains("Version number mismatch, Version  = 2"));
    // Kind version 3, and version 2 on a kind that only knows 1.
    EXPECT_EQ(factory.CreateFromMessage(Bytes({5, 1, 2, 1, 1, 7, 3, 0, 0})), nullptr);
    EXPECT_EQ(factory.CreateFromMessage(Bytes({13, 1, 2, 2, 0, 1})), nullptr);
    EXPECT_EQ(factory.CreateFromMessage(Bytes({14, 1, 2, 3, 0, 0})), nullptr);
    EXPECT_TRUE(log.Contains("Invalid Version: 3"));
    // Every truncation of a valid body fails instead of reading past the end.
    for (auto& [setting, size] : EveryKind())
    {
        cJXNetMessage full;
        setting->PackMessage(full);
        for (UWORD n = 0; n < size; ++n)
        {
            cJXNetMessage shortMessage(n);
            for (UWORD i = 0; i < n; ++i)
                shortMessage.SetUBYTE(full.GetUBYTE(i), i);
            EXPECT_EQ(factory.CreateFromMessage(shortMessage), nullptr) << int(setting->mFunction) << " " << n;
        }
    }
    // A slot shorter than a slot is neither read nor written.
    UBYTE small[10] = {};
    UWORD offset = 0;
    cSceneRecallSoftSetting(3, RGB_LED_RED).WriteToBBSRAM(small, offset, sizeof small);
    EXPECT_EQ(offset, 0);
    EXPECT_TRUE(log.Contains("GetSizeofData = 35,  Size = 10"));
    // Packing into a message without room writes nothing.
    cJXNetMessage tiny(4);
    offset = 0;
    cTapTempoSoftSetting(true, 0, true, RGB_LED_RED).PackMessage(tiny, offset);
    EXPECT_EQ(offset, 0);
}

TEST(SoftSetting, UnknownFunctionInASlotGivesAnUnusedSetting)
{
    cLogCapture log;
    cSurfaceSoftSettingFactory factory;
    UBYTE slot[cSoftSetting::SLOT_SIZE] = {40, 3};
    Ptr s(factory.CreateFromBBSRAM(slot));
    ASSERT_TRUE(s);
    EXPECT_NE(dynamic_cast<cUnusedSoftSetting*>(s.get()), nullptr);
    EXPECT_EQ(s->mFunction, 40);
    EXPECT_TRUE(log.Contains("Unknown Softkey function: 40"));
    EXPECT_TRUE(log.Contains("mFunction = 40"));
    // The base factory does not know the surface's kinds.
    Ptr sel(cSoftSettingFactoryBase().CreateBlankSoftSetting(SOFT_FUNCTION_SEL));
    EXPECT_EQ(sel->mFunction, SOFT_FUNCTION_SEL);
    EXPECT_NE(dynamic_cast<cUnusedSoftSetting*>(sel.get()), nullptr);
}

TEST(SoftSetting, ARunOfSettingsInOneMessage)
{
    cTestFactory factory;
    auto kinds = EveryKind();
    UWORD total = 0;
    for (auto& k : kinds)
        total = static_cast<UWORD>(total + k.second);
    cJXNetMessage message(total);
    UWORD offset = 0;
    for (auto& k : kinds)
        k.first->PackMessage(message, offset);
    ASSERT_EQ(offset, total);
    offset = 0;
    for (auto& k : kinds)
    {
        Ptr s(factory.CreateFromMessage(message, offset));
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->IsEqual(*k.first));
    }
    EXPECT_EQ(offset, total);
}

TEST(SoftSetting, ConstructorChecksAreReportedAndKept)
{
    cLogCapture log;
    cChannelBasedSoftSetting group(SOFT_FUNCTION_MUTE_GROUP, sChannelStripKey(CHANNEL_STRIP_INPUT, 3), RGB_LED_RED);
    EXPECT_EQ(group.mChannel.mChannelStripTypeNumber, 3);
    EXPECT_TRUE(log.Contains("Cannot create mute group soft setting on a non-DCA Channel type"));
    EXPECT_TRUE(log.Contains("Cannot create mute group soft setting on a non-mute group channel"));
    EXPECT_EQ(cSceneRecallSoftSetting(500, RGB_LED_RED).mScene, 500);
    EXPECT_TRUE(log.Contains("Scene exceeds maximum"));
    EXPECT_STREQ(SoftFunctionDisplayName(SOFT_FUNCTION_SEL_MIX_PAFL), "Sel Mix PAFL Scene");
    EXPECT_STREQ(SoftFunctionDisplayName(SOFT_FUNCTION_STATIC_OUTPUT), "Static Output");
    EXPECT_STREQ(SoftFunctionDisplayName(SOFT_FUNCTION_SEL_MIX_PAFL_SCENE), "");
}
