#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/QuentaBox.h"

#include <cstdio>

// The engine finds each object by these names, so they match the owners' object names
// letter for letter, odd capitals and the missing comma of port B slot 2 included.
const cKQXStageBoxSceneManager::sSceneObjectTableRow
    cKQXStageBoxSceneManager::kSceneObjectTable[SCENE_OBJECT_TABLE_ROWS] = {
        {1, "FX Send Mixer", 1, 1},
        {1, "FX Return Mixer", 1, 1},
        {16, "FX Manager %02d", 0, 0},
        {16, "Parametric EQ, FX Return Left %02d", 0, 0},
        {16, "Parametric EQ, FX Return Right %02d", 0, 0},
        {1, "Input Mixer", 1, 1},
        {1, "Global Direct Outputs", 0, 0},
        {1, "Input Channel Name Colour Manager", 0, 1},
        {1, "Mono Group Channel Name Colour Manager", 0, 1},
        {1, "Stereo Group Channel Name Colour Manager", 0, 1},
        {1, "Mono Aux Channel Name Colour Manager", 0, 1},
        {1, "Stereo Aux Channel Name Colour Manager", 0, 1},
        {1, "Mono FX Send Channel Name Colour Manager", 0, 1},
        {1, "Stereo FX Send Channel Name Colour Manager", 0, 1},
        {1, "Main Channel Name Colour Manager", 0, 1},
        {1, "Mono Matrix Channel Name Colour Manager", 0, 1},
        {1, "Stereo Matrix Channel Name Colour Manager", 0, 1},
        {1, "FX Return Channel Name Colour Manager", 0, 1},
        {1, "DCA Channel Name Colour Manager", 0, 1},
        {1, "Monitor Channel Name Colour Manager", 0, 1},
        {1, "Channel Mapper", 0, 1},
        {1, "Output Socket Polarity", 0, 1},
        {1, "Channel Ganging", 0, 0},
        {128, "Delay, Input Channel %02d", 0, 0},
        {128, "Stereo Image Input Channel %02d", 0, 0},
        {128, "Preamp Model Input Channel %02d", 0, 0},
        {128, "Digital Attenuator Input Channel %02d", 0, 0},
        {128, "Highpass Filter Input Channel %02d", 0, 0},
        {128, "Lowpass Filter Input Channel %02d", 0, 0},
        {128, "Direct Output, Input Channel %02d", 0, 0},
        {128, "Gate, Input Channel %02d", 0, 0},
        {128, "Gate side chain source, Input Channel %02d", 0, 0},
        {128, "SCF Gate, Input Channel %02d", 0, 0},
        {128, "Insert 1, Input Channel %02d", 0, 0},
        {128, "Insert 2, Input Channel %02d", 0, 0},
        {128, "Parametric EQ, Input Channel %02d", 0, 0},
        {128, "Compressor, Input Channel %02d", 0, 0},
        {128, "Compressor side chain source, Input Channel %02d", 0, 0},
        {1, "Mix Mixer", 1, 1},
        {1, "DCA Levels and Mutes", 1, 1},
        {64, "StageBox Analogue Input, Number %02d", 1, 0},
        {64, "StageBox Varlin Analogue Input, Number %02d", 1, 0},
        {32, "StageBox Varlin Digital Input, Number %02d", 0, 0},
        {32, "StageBox Varlin Digital Output, Number %02d", 0, 0},
        {128, "StageBox Port B Varlin Analogue Input, Slot 1, Number %02d", 1, 0},
        {64, "StageBox Port B Varlin Digital Input, Slot 1, Number %02d", 0, 0},
        {64, "StageBox port B Varlin Digital Output, Slot 1, Number %02d", 0, 0},
        {128, "StageBox Port B Varlin Analogue Input, Slot 2 Number %02d", 1, 0},
        {64, "StageBox Port B Varlin Digital Input, Slot 2, Number %02d", 0, 0},
        {64, "StageBox port B Varlin Digital Output, Slot 2, Number %02d", 0, 0},
        {128, "StageBox Port B Varlin Analogue Input, Slot 3, Number %02d", 1, 0},
        {64, "StageBox Port B Varlin Digital Input, Slot 3, Number %02d", 0, 0},
        {64, "StageBox port B Varlin Digital Output, Slot 3, Number %02d", 0, 0},
        {1, "Stagebox Varlin NetObject", 0, 0},
        {1, "Talkback Highpass Filter", 0, 0},
        {1, "FX Global Tap Tempo", 0, 0},
        {16, "StageBox RC6 Manager %02d", 0, 0},
        {16, "StageBox RC8 Manager %02d", 0, 0},
        {16, "StageBox RC1 Manager %02d", 0, 0},
        {64, "Dynamics Unit %02d", 0, 0},
        {20, "Source Select Controller %02d", 0, 0},
        {1, "AutoMicMixer", 0, 0},
        {8, "StageBox RC GPIO Manager %02d", 0, 1},
};

namespace
{
using sSceneObject = cSceneManager::sSceneObject;

const char* const kSides[2] = {"Left", "Right"};

void AddListObject(std::vector<sSceneObject>& objects, const char* name, bool relative = false, bool status = false)
{
    sSceneObject object;
    object.mName = name;
    object.mRelativeUpdateAllowed = relative;
    object.mUpdateWithStoredStatus = status;
    objects.push_back(object);
}

// The seven processing blocks of one side of a mix channel.
void AddProcessing(std::vector<sSceneObject>& objects, const char* typeWord, int number, const char* side)
{
    static const char* const kBlocks[] = {
        "Mix Delay, %s Channel %02d %s",  "Digital Attenuator, %s Channel %02d %s",
        "Parametric EQ, %s Channel %02d %s", "Graphic EQ, %s Channel %02d %s",
        "Compressor, %s Channel %02d %s", "Compressor side chain source, %s Channel %02d %s",
        "Insert, %s Channel %02d %s",
    };
    char name[cSceneManager::OBJECT_NAME_SIZE];
    for (const char* block : kBlocks)
    {
        std::snprintf(name, sizeof name, block, typeWord, number, side);
        AddListObject(objects, name);
    }
}

void AddSendSourceSelect(std::vector<sSceneObject>& objects, const char* typeWord, int number, const char* side)
{
    char name[cSceneManager::OBJECT_NAME_SIZE];
    std::snprintf(name, sizeof name, "Send Source Select, %s %02d %s", typeWord, number, side);
    AddListObject(objects, name);
}

// One mix channel: a stereo channel gives its processing Left then Right, then its send
// source selects Left and Right.
void AddMixChannel(std::vector<sSceneObject>& objects, const char* typeWord, const char* sendTypeWord, int number,
                   bool stereo, bool processing, bool sendSource)
{
    if (!stereo)
    {
        if (processing)
            AddProcessing(objects, typeWord, number, "");
        if (sendSource)
            AddSendSourceSelect(objects, sendTypeWord, number, "");
        return;
    }
    if (processing)
        for (const char* side : kSides)
            AddProcessing(objects, typeWord, number, side);
    if (sendSource)
        for (const char* side : kSides)
            AddSendSourceSelect(objects, sendTypeWord, number, side);
}
} // namespace

void cKQXStageBoxSceneManager::SetOptionCardName(int slot, const std::string& name)
{
    if (slot >= 0 && slot < OPTION_CARD_SLOTS)
        mOptionCardNames[slot] = name;
}

void cKQXStageBoxSceneManager::QueueMixProcessingObjects(const sMixerConfigurationSettings& configuration,
                                                         std::vector<sSceneObject>& objects)
{
    struct sKind
    {
        int mCount;
        const char* mTypeWord;
        const char* mSendTypeWord;
        bool mStereo;
        bool mProcessing;
        bool mSendSource;
    };
    const sKind before[] = {
        {configuration.mMonoGroups, "Mono Group", "Mono Group", false, true, true},
        {configuration.mStereoGroups, "Stereo Group", "Stereo Group", true, true, true},
        {configuration.mMonoFXSends, "Mono FX", "Mono FX", false, false, true},
        {configuration.mMonoAuxes, "Mono Aux", "Mono Aux", false, true, true},
        {configuration.mStereoFXSends, "Stereo FX", "Stereo FX", true, false, true},
        {configuration.mStereoAuxes, "Stereo Aux", "Stereo Aux", true, true, true},
    };
    for (const sKind& kind : before)
        for (int n = 1; n <= kind.mCount; ++n)
            AddMixChannel(objects, kind.mTypeWord, kind.mSendTypeWord, n, kind.mStereo, kind.mProcessing,
                          kind.mSendSource);

    // With paired mains, mains 1 and 4 (0-based 0 and 4) carry both sides and their partners
    // 1 and 5 have no objects of their own.
    const bool paired = configuration.mMainLRStereo != 0;
    const int mains = configuration.GetNumberOfMainMixChannels();
    for (int k = 0; k < mains; ++k)
    {
        if (paired && (k == 1 || k == 5))
            continue;
        AddMixChannel(objects, "Main", "Main", k + 1, paired && (k == 0 || k == 4), true, true);
    }

    for (int n = 1; n <= configuration.mMonoMatrices; ++n)
        AddMixChannel(objects, "Mono Matrix", "", n, false, true, false);
    for (int n = 1; n <= configuration.mStereoMatrices; ++n)
        AddMixChannel(objects, "Stereo Matrix", "", n, true, true, false);
}

void cKQXStageBoxSceneManager::QueueObjectTable(std::vector<sSceneObject>& objects)
{
    char name[OBJECT_NAME_SIZE];
    for (const sSceneObjectTableRow& row : kSceneObjectTable)
    {
        for (int instance = 1; instance <= row.mCount; ++instance)
        {
            if (row.mCount == 1)
                std::snprintf(name, sizeof name, "%s", row.mNameFormat);
            else
                std::snprintf(name, sizeof name, row.mNameFormat, instance);
            AddListObject(objects, name, row.mRelativeUpdate != 0, row.mWithSceneStatus != 0);
        }
    }
}

std::vector<cSceneManager::sSceneObject>
cKQXStageBoxSceneManager::BuildSceneObjectList(const sMixerConfigurationSettings& configuration,
                                               const std::string (&optionCards)[OPTION_CARD_SLOTS])
{
    std::vector<sSceneObject> objects;
    QueueMixProcessingObjects(configuration, objects);
    for (const std::string& card : optionCards)
        if (!card.empty())
            AddListObject(objects, card.c_str());
    QueueObjectTable(objects);
    return objects;
}

std::vector<cSceneManager::sSceneObject> cKQXStageBoxSceneManager::BuildSceneObjectList() const
{
    const cAudioCoreVN* core = mBox != nullptr ? mBox->GetAudioCore() : nullptr;
    return BuildSceneObjectList(core != nullptr ? core->GetMixerConfiguration() : sMixerConfigurationSettings(),
                                mOptionCardNames);
}
