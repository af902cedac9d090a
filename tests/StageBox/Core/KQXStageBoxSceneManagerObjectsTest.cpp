// The rack's full scene object list: the constant table, the mix channels of the mixer
// configuration and the fitted option cards, in the order the engine queues them.
#include "StageBox/Core/KQXStageBoxSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using cManager = cKQXStageBoxSceneManager;
using sObject = cSceneManager::sSceneObject;

std::vector<sObject> Build(const sMixerConfigurationSettings& configuration, const std::string& card1 = "",
                           const std::string& card2 = "", const std::string& card3 = "")
{
    const std::string cards[cManager::OPTION_CARD_SLOTS] = {card1, card2, card3};
    return cManager::BuildSceneObjectList(configuration, cards);
}

std::vector<std::string> Names(const std::vector<sObject>& objects)
{
    std::vector<std::string> names;
    for (const sObject& object : objects)
        names.push_back(object.mName);
    return names;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int CountStartingWith(const std::vector<std::string>& names, const std::string& prefix)
{
    return static_cast<int>(
        std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}
} // namespace

TEST(KQXStageBoxSceneObjects, TheTableExpandsItsSixtyThreeRowsWithExactNamesAndFlags)
{
    ASSERT_EQ(63, cManager::SCENE_OBJECT_TABLE_ROWS);
    // No mix channels and no cards: the list is the table alone.
    const std::vector<sObject> objects = Build(sMixerConfigurationSettings());
    ASSERT_EQ(3094u, objects.size());
    const std::vector<std::string> names = Names(objects);

    EXPECT_EQ("FX Send Mixer", names.front());
    EXPECT_EQ("StageBox RC GPIO Manager 08", names.back());
    EXPECT_EQ(128, CountStartingWith(names, "Delay, Input Channel "));
    EXPECT_EQ(-1, IndexOf(names, "Delay, Input Channel 00"));
    EXPECT_NE(-1, IndexOf(names, "Delay, Input Channel 128"));
    EXPECT_EQ(32, CountStartingWith(names, "StageBox Varlin Digital Output, Number "));
    // Names kept exactly as their owners spell them.
    EXPECT_NE(-1, IndexOf(names, "StageBox Port B Varlin Analogue Input, Slot 2 Number 128"));
    EXPECT_NE(-1, IndexOf(names, "StageBox port B Varlin Digital Output, Slot 3, Number 64"));
    EXPECT_NE(-1, IndexOf(names, "Stagebox Varlin NetObject"));
    EXPECT_LT(IndexOf(names, "Output Socket Polarity"), IndexOf(names, "Channel Ganging"));
    EXPECT_LT(IndexOf(names, "Channel Ganging"), IndexOf(names, "Delay, Input Channel 01"));

    struct sFlags
    {
        const char* mName;
        bool mRelative;
        bool mStatus;
    };
    const sFlags flags[] = {
        {"FX Send Mixer", true, true},
        {"Input Mixer", true, true},
        {"Mix Mixer", true, true},
        {"DCA Levels and Mutes", true, true},
        {"Channel Mapper", false, true},
        {"Monitor Channel Name Colour Manager", false, true},
        {"StageBox Analogue Input, Number 64", true, false},
        {"StageBox Port B Varlin Analogue Input, Slot 3, Number 01", true, false},
        {"StageBox Varlin Digital Input, Number 01", false, false},
        {"Channel Ganging", false, false},
        {"StageBox RC GPIO Manager 01", false, true},
        {"Dynamics Unit 64", false, false},
    };
    for (const sFlags& f : flags)
    {
        const int i = IndexOf(names, f.mName);
        ASSERT_NE(-1, i) << f.mName;
        EXPECT_EQ(f.mRelative, objects[i].mRelativeUpdateAllowed) << f.mName;
        EXPECT_EQ(f.mStatus, objects[i].mUpdateWithStoredStatus) << f.mName;
    }
}

TEST(KQXStageBoxSceneObjects, MixChannelsComeFirstByTypeWithTheirBlocksAndSides)
{
    sMixerConfigurationSettings configuration;
    configuration.mMonoGroups = 1;
    configuration.mStereoGroups = 1;
    configuration.mMonoFXSends = 1;
    configuration.mStereoFXSends = 1;
    configuration.mStereoMatrices = 1;
    const std::vector<std::string> names = Names(Build(configuration));

    const std::vector<std::string> expected = {
        // mono group: seven blocks and the send source select, empty side
        "Mix Delay, Mono Group Channel 01 ", "Digital Attenuator, Mono Group Channel 01 ",
        "Parametric EQ, Mono Group Channel 01 ", "Graphic EQ, Mono Group Channel 01 ",
        "Compressor, Mono Group Channel 01 ", "Compressor side chain source, Mono Group Channel 01 ",
        "Insert, Mono Group Channel 01 ", "Send Source Select, Mono Group 01 ",
        // stereo group: Left blocks, Right blocks, then both send source selects
        "Mix Delay, Stereo Group Channel 01 Left", "Digital Attenuator, Stereo Group Channel 01 Left",
        "Parametric EQ, Stereo Group Channel 01 Left", "Graphic EQ, Stereo Group Channel 01 Left",
        "Compressor, Stereo Group Channel 01 Left", "Compressor side chain source, Stereo Group Channel 01 Left",
        "Insert, Stereo Group Channel 01 Left", "Mix Delay, Stereo Group Channel 01 Right",
        "Digital Attenuator, Stereo Group Channel 01 Right", "Parametric EQ, Stereo Group Channel 01 Right",
        "Graphic EQ, Stereo Group Channel 01 Right", "Compressor, Stereo Group Channel 01 Right",
        "Compressor side chain source, Stereo Group Channel 01 Right", "Insert, Stereo Group Channel 01 Right",
        "Send Source Select, Stereo Group 01 Left", "Send Source Select, Stereo Group 01 Right",
        // FX sends: only their send source selects
        "Send Source Select, Mono FX 01 ", "Send Source Select, Stereo FX 01 Left",
        "Send Source Select, Stereo FX 01 Right"};
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(names.begin(), names.begin() + expected.size()));

    // Matrices: the seven blocks per side and no send source select.
    EXPECT_EQ(14, CountStartingWith(names, "Mix Delay, Stereo Matrix") * 7);
    EXPECT_EQ(0, CountStartingWith(names, "Send Source Select, Stereo Matrix"));
    EXPECT_EQ(expected.size() + 14 + 3094, names.size());
}

TEST(KQXStageBoxSceneObjects, PairedMainsGiveBothSidesOnTheFirstAndNothingOnTheirPartners)
{
    sMixerConfigurationSettings configuration;
    configuration.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;

    std::vector<std::string> names = Names(Build(configuration));
    for (int main = 1; main <= 6; ++main)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Insert, Main Channel %02d ", main);
        EXPECT_NE(-1, IndexOf(names, name)) << main;
    }
    EXPECT_EQ(6 * 8, CountStartingWith(names, "Mix Delay, Main") * 8);

    configuration.mMainLRStereo = 1;
    names = Names(Build(configuration));
    for (const char* stereo : {"Insert, Main Channel 01 Left", "Insert, Main Channel 01 Right",
                               "Send Source Select, Main 05 Left", "Send Source Select, Main 05 Right",
                               "Insert, Main Channel 03 ", "Insert, Main Channel 04 "})
        EXPECT_NE(-1, IndexOf(names, stereo)) << stereo;
    EXPECT_EQ(0, CountStartingWith(names, "Insert, Main Channel 02"));
    EXPECT_EQ(0, CountStartingWith(names, "Send Source Select, Main 06"));
    EXPECT_EQ(0, CountStartingWith(names, "Insert, Main Channel 01 ") -
                     CountStartingWith(names, "Insert, Main Channel 01 L") -
                     CountStartingWith(names, "Insert, Main Channel 01 R"));
}

TEST(KQXStageBoxSceneObjects, OnlySlotsWithANamedCardAddAnObjectBeforeTheTable)
{
    const std::vector<std::string> none = Names(Build(sMixerConfigurationSettings()));
    const std::vector<std::string> names = Names(Build(sMixerConfigurationSettings(), "", "Option Card Two", ""));
    ASSERT_EQ(none.size() + 1, names.size());
    EXPECT_EQ("Option Card Two", names.front());
    EXPECT_EQ("FX Send Mixer", names[1]);
}

namespace
{
std::vector<std::string> Selection(const cStageBoxSceneSafesOrRecallFilter& filter,
                                   const sMixerConfigurationSettings& configuration = sMixerConfigurationSettings(),
                                   const sInputConfigurationSettings& inputs = sInputConfigurationSettings(),
                                   const std::string& card1 = "")
{
    const std::string cards[cManager::OPTION_CARD_SLOTS] = {card1, "", ""};
    return Names(cManager::BuildManualUpdateSelection(filter, configuration, inputs, cards));
}

cStageBoxSceneSafesOrRecallFilter EmptyFilter()
{
    cStageBoxSceneSafesOrRecallFilter filter;
    filter.Clear();
    return filter;
}
} // namespace

TEST(KQXStageBoxSceneObjects, AManualUpdateWithNothingMarkedStillTakesTheMixersAndNameManagers)
{
    const std::vector<std::string> expected = {
        "Input Channel Name Colour Manager",        "Input Mixer",
        "FX Return Channel Name Colour Manager",    "FX Return Mixer",
        "Mono Group Channel Name Colour Manager",   "Stereo Group Channel Name Colour Manager",
        "Mono Aux Channel Name Colour Manager",     "Stereo Aux Channel Name Colour Manager",
        "Main Channel Name Colour Manager",         "Mono Matrix Channel Name Colour Manager",
        "Stereo Matrix Channel Name Colour Manager", "Mix Mixer",
        "FX Send Mixer",                            "Mono FX Send Channel Name Colour Manager",
        "Stereo FX Send Channel Name Colour Manager", "DCA Levels and Mutes",
        "DCA Channel Name Colour Manager"};
    sMixerConfigurationSettings configuration;
    configuration.mStereoGroups = 2;
    configuration.mMainMixMode = MAIN_MIX_MODE_LR;
    // A card whose slot is not marked stays out too.
    EXPECT_EQ(expected, Selection(EmptyFilter(), configuration, sInputConfigurationSettings(), "Option Card One"));
}

TEST(KQXStageBoxSceneObjects, AManualUpdateTakesWhatItsFilterMarks)
{
    cStageBoxSceneSafesOrRecallFilter filter = EmptyFilter();
    UBYTE* global = filter.GetGlobalRecord();
    global[13] = 1;  // expander outputs
    global[4] = 1;   // option card slot 1
    global[100] = 1; // expander analogue input 2: no digital input of its own
    global[163] = 1; // port B slot 1 input 1, with digital input 1
    global[659 + 16 + 5] = 1; // one flag of GPIO unit 2
    std::vector<std::string> names = Selection(filter, sMixerConfigurationSettings(),
                                               sInputConfigurationSettings(), "Option Card One");
    EXPECT_EQ(16, CountStartingWith(names, "StageBox Varlin Digital Output, Number "));
    EXPECT_NE(-1, IndexOf(names, "StageBox Varlin Digital Output, Number 16"));
    EXPECT_NE(-1, IndexOf(names, "Option Card One"));
    EXPECT_NE(-1, IndexOf(names, "StageBox Varlin Analogue Input, Number 02"));
    EXPECT_EQ(0, CountStartingWith(names, "StageBox Varlin Digital Input"));
    EXPECT_NE(-1, IndexOf(names, "StageBox Port B Varlin Digital Input, Slot 1, Number 01"));
    EXPECT_NE(-1, IndexOf(names, "StageBox RC GPIO Manager 02"));
    EXPECT_EQ(0, CountStartingWith(names, "StageBox RC GPIO Manager 01"));

    // A stereo input pair and a stereo group take their flags from their first member.
    filter = EmptyFilter();
    reinterpret_cast<UBYTE*>(&filter.mInputs[2])[491] = 1;
    reinterpret_cast<UBYTE*>(&filter.mInputs[5])[491] = 1; // second of a pair: ignored
    sInputConfigurationSettings inputs;
    inputs.mStereo[1] = 1;
    inputs.mStereo[2] = 1;
    sMixerConfigurationSettings configuration;
    configuration.mStereoGroups = 1;
    const int first = configuration.GetNumberOfMixChannel(CHANNEL_STRIP_STEREO_GROUP, 0);
    reinterpret_cast<UBYTE*>(&filter.mMixes[first])[2] = 1;
    names = Selection(filter, configuration, inputs);
    EXPECT_NE(-1, IndexOf(names, "Parametric EQ, Input Channel 03"));
    EXPECT_NE(-1, IndexOf(names, "Parametric EQ, Input Channel 04"));
    EXPECT_EQ(-1, IndexOf(names, "Parametric EQ, Input Channel 06"));
    EXPECT_NE(-1, IndexOf(names, "Parametric EQ, Stereo Group Channel 01 Left"));
    EXPECT_NE(-1, IndexOf(names, "Parametric EQ, Stereo Group Channel 01 Right"));
    EXPECT_EQ(0, CountStartingWith(names, "Insert, Stereo Group"));
}
