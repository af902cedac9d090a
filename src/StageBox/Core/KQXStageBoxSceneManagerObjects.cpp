#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/QuentaBox.h"

#include <algorithm>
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
    // A manager standing without a rack has no engine objects to ask.
    if (mBox == nullptr)
        return {};
    const cAudioCoreVN* core = mBox->GetAudioCore();
    return BuildSceneObjectList(core != nullptr ? core->GetMixerConfiguration() : sMixerConfigurationSettings(),
                                mOptionCardNames);
}

// ---------------------------------------------------------------------------------------
// The manual update's selection: only what the update-scope filter marks, plus the mixers and
// the name and colour managers, which always take part.

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

void AddFormatted(std::vector<sSceneObject>& objects, const char* format, int number, bool relative = false,
                  bool status = false)
{
    char name[cSceneManager::OBJECT_NAME_SIZE];
    std::snprintf(name, sizeof name, format, number);
    AddListObject(objects, name, relative, status);
}

void QueueInputObjects(const cFilter& filter, const sInputConfigurationSettings& inputs,
                       std::vector<sSceneObject>& objects)
{
    struct sBlock
    {
        int mByte;
        const char* mFormat;
    };
    static const sBlock kBlocks[] = {
        {494, "Delay, Input Channel %02d"},
        {486, "Digital Attenuator Input Channel %02d"},
        {487, "Stereo Image Input Channel %02d"},
        {488, "Preamp Model Input Channel %02d"},
        {489, "Highpass Filter Input Channel %02d"},
        {489, "Lowpass Filter Input Channel %02d"},
        {495, "Direct Output, Input Channel %02d"},
        {490, "Insert 1, Input Channel %02d"},
        {490, "Insert 2, Input Channel %02d"},
        {491, "Parametric EQ, Input Channel %02d"},
        {492, "Gate, Input Channel %02d"},
        {492, "Gate side chain source, Input Channel %02d"},
        {492, "SCF Gate, Input Channel %02d"},
        {493, "Compressor, Input Channel %02d"},
        {493, "Compressor side chain source, Input Channel %02d"},
    };
    for (int ch = 0; ch < cFilter::INPUTS; ++ch)
    {
        // The second input of a stereo pair follows the flags of the first.
        const int source = (ch % 2 == 1 && inputs.mStereo[ch / 2] != 0) ? ch - 1 : ch;
        const UBYTE* record = reinterpret_cast<const UBYTE*>(&filter.mInputs[source]);
        for (const sBlock& block : kBlocks)
            if (record[block.mByte] != 0)
                AddFormatted(objects, block.mFormat, ch + 1);
    }
    AddListObject(objects, "Input Channel Name Colour Manager", false, true);
    AddListObject(objects, "Input Mixer", true, true);
}

void QueueFXUnitObjects(const cFilter& filter, std::vector<sSceneObject>& objects)
{
    for (int unit = 0; unit < cFilter::FX_UNITS; ++unit)
    {
        if (filter.mFXUnits[unit].mUnit != 0)
            AddFormatted(objects, "FX Manager %02d", unit + 1);
        if (filter.mFXUnits[unit].mFXPEQ != 0)
        {
            AddFormatted(objects, "Parametric EQ, FX Return Left %02d", unit + 1);
            AddFormatted(objects, "Parametric EQ, FX Return Right %02d", unit + 1);
        }
    }
    AddListObject(objects, "FX Return Channel Name Colour Manager", false, true);
    AddListObject(objects, "FX Return Mixer", true, true);
}

// One mix channel's marked blocks, from the record of its first mix number.
void AddMarkedMixChannel(std::vector<sSceneObject>& objects, const UBYTE* record, const char* typeWord, int number,
                         bool stereo, bool processing, bool sendSource)
{
    struct sBlock
    {
        int mByte;
        const char* mFormat;
    };
    static const sBlock kBlocks[] = {
        {426, "Mix Delay, %s Channel %02d %s"},
        {0, "Digital Attenuator, %s Channel %02d %s"},
        {2, "Parametric EQ, %s Channel %02d %s"},
        {4, "Graphic EQ, %s Channel %02d %s"},
        {3, "Compressor, %s Channel %02d %s"},
        {3, "Compressor side chain source, %s Channel %02d %s"},
        {1, "Insert, %s Channel %02d %s"},
    };
    static const char* const kMono[] = {""};
    const char* const* sides = stereo ? kSides : kMono;
    const int sideCount = stereo ? 2 : 1;
    char name[cSceneManager::OBJECT_NAME_SIZE];
    if (processing)
        for (int s = 0; s < sideCount; ++s)
            for (const sBlock& block : kBlocks)
                if (record[block.mByte] != 0)
                {
                    std::snprintf(name, sizeof name, block.mFormat, typeWord, number, sides[s]);
                    AddListObject(objects, name);
                }
    if (sendSource && record[428] != 0)
        for (int s = 0; s < sideCount; ++s)
            AddSendSourceSelect(objects, typeWord, number, sides[s]);
}

void QueueMixObjects(const cFilter& filter, const sMixerConfigurationSettings& configuration,
                     std::vector<sSceneObject>& objects)
{
    auto record = [&](eChannelStripType type, int n) {
        const int mix = configuration.GetNumberOfMixChannel(type, static_cast<UBYTE>(n));
        return reinterpret_cast<const UBYTE*>(&filter.mMixes[mix < cFilter::MIXES ? mix : 0]);
    };
    struct sKind
    {
        eChannelStripType mType;
        int mCount;
        const char* mTypeWord;
        bool mStereo;
        bool mSendSource;
    };
    const sKind kinds[] = {
        {CHANNEL_STRIP_MONO_GROUP, configuration.mMonoGroups, "Mono Group", false, true},
        {CHANNEL_STRIP_STEREO_GROUP, configuration.mStereoGroups, "Stereo Group", true, true},
        {CHANNEL_STRIP_MONO_AUX, configuration.mMonoAuxes, "Mono Aux", false, true},
        {CHANNEL_STRIP_STEREO_AUX, configuration.mStereoAuxes, "Stereo Aux", true, true},
    };
    for (const sKind& kind : kinds)
        for (int n = 0; n < kind.mCount; ++n)
            AddMarkedMixChannel(objects, record(kind.mType, n), kind.mTypeWord, n + 1, kind.mStereo, true,
                                kind.mSendSource);
    const bool paired = configuration.mMainLRStereo != 0;
    for (int k = 0; k < configuration.GetNumberOfMainMixChannels(); ++k)
    {
        if (paired && (k == 1 || k == 5))
            continue;
        AddMarkedMixChannel(objects, record(CHANNEL_STRIP_MAIN, k), "Main", k + 1, paired && (k == 0 || k == 4),
                            true, true);
    }
    for (int n = 0; n < configuration.mMonoMatrices; ++n)
        AddMarkedMixChannel(objects, record(CHANNEL_STRIP_MONO_MATRIX, n), "Mono Matrix", n + 1, false, true, false);
    for (int n = 0; n < configuration.mStereoMatrices; ++n)
        AddMarkedMixChannel(objects, record(CHANNEL_STRIP_STEREO_MATRIX, n), "Stereo Matrix", n + 1, true, true,
                            false);
    for (const char* manager :
         {"Mono Group Channel Name Colour Manager", "Stereo Group Channel Name Colour Manager",
          "Mono Aux Channel Name Colour Manager", "Stereo Aux Channel Name Colour Manager",
          "Main Channel Name Colour Manager", "Mono Matrix Channel Name Colour Manager",
          "Stereo Matrix Channel Name Colour Manager"})
        AddListObject(objects, manager, false, true);
    AddListObject(objects, "Mix Mixer", true, true);
}

void QueueFXSendObjects(const cFilter& filter, const sMixerConfigurationSettings& configuration,
                        std::vector<sSceneObject>& objects)
{
    const int mono = configuration.mMonoFXSends;
    const int sends = std::min<int>(cFilter::FX_SENDS, mono + configuration.mStereoFXSends);
    for (int f = 0; f < sends; ++f)
    {
        if (filter.mFXSends[f].mSourcePoint == 0)
            continue;
        if (f < mono)
            AddSendSourceSelect(objects, "Mono FX", f + 1, "");
        else
            for (const char* side : kSides)
                AddSendSourceSelect(objects, "Stereo FX", f - mono + 1, side);
    }
    AddListObject(objects, "FX Send Mixer", true, true);
    AddListObject(objects, "Mono FX Send Channel Name Colour Manager", false, true);
    AddListObject(objects, "Stereo FX Send Channel Name Colour Manager", false, true);
}

void QueueDCAObjects(std::vector<sSceneObject>& objects)
{
    AddListObject(objects, "DCA Levels and Mutes", true, true);
    AddListObject(objects, "DCA Channel Name Colour Manager", false, true);
}

void QueueGlobalObjects(const UBYTE* global, std::vector<sSceneObject>& objects)
{
    if (global[0] != 0 || global[1] != 0 || global[2] != 0 || global[3] != 0)
        AddListObject(objects, "Channel Mapper", false, true);
    if (global[7] != 0)
        AddListObject(objects, "Output Socket Polarity");
    if (global[9] != 0)
        AddListObject(objects, "Channel Ganging");
    if (global[8] != 0)
        AddListObject(objects, "Talkback Highpass Filter");
    if (global[12] != 0)
        AddListObject(objects, "FX Global Tap Tempo");
    if (global[11] != 0)
        AddListObject(objects, "Global Direct Outputs");
    // The expander's first sixteen outputs are the ones a scene may change.
    if (global[13] != 0)
        for (int n = 1; n <= 16; ++n)
            AddFormatted(objects, "StageBox Varlin Digital Output, Number %02d", n);
    if (global[10] != 0)
        AddListObject(objects, "Stagebox Varlin NetObject");
    if (global[14] != 0)
        AddListObject(objects, "AutoMicMixer");
    for (int n = 0; n < 20; ++n)
        if (global[15 + n] != 0)
            AddFormatted(objects, "Source Select Controller %02d", n + 1);
}

void QueueSocketObjects(const UBYTE* global, std::vector<sSceneObject>& objects)
{
    for (int n = 0; n < 64; ++n)
        if (global[35 + n] != 0)
            AddFormatted(objects, "StageBox Analogue Input, Number %02d", n + 1, true);
    struct sBank
    {
        int mFirstByte;
        int mCount;
        const char* mAnalogue;
        const char* mDigital;
    };
    static const sBank kBanks[] = {
        {99, 64, "StageBox Varlin Analogue Input, Number %02d", "StageBox Varlin Digital Input, Number %02d"},
        {163, 128, "StageBox Port B Varlin Analogue Input, Slot 1, Number %02d",
         "StageBox Port B Varlin Digital Input, Slot 1, Number %02d"},
        {291, 128, "StageBox Port B Varlin Analogue Input, Slot 2 Number %02d",
         "StageBox Port B Varlin Digital Input, Slot 2, Number %02d"},
        {419, 128, "StageBox Port B Varlin Analogue Input, Slot 3, Number %02d",
         "StageBox Port B Varlin Digital Input, Slot 3, Number %02d"},
    };
    for (const sBank& bank : kBanks)
        for (int n = 0; n < bank.mCount; ++n)
        {
            if (global[bank.mFirstByte + n] == 0)
                continue;
            AddFormatted(objects, bank.mAnalogue, n + 1, true);
            // Each digital input carries an odd-even pair of analogue inputs.
            if (n % 2 == 0)
                AddFormatted(objects, bank.mDigital, n / 2 + 1);
        }
}

void QueueNumbered(const UBYTE* global, int firstByte, int count, const char* format,
                   std::vector<sSceneObject>& objects)
{
    for (int n = 0; n < count; ++n)
        if (global[firstByte + n] != 0)
            AddFormatted(objects, format, n + 1);
}
} // namespace

std::vector<cSceneManager::sSceneObject> cKQXStageBoxSceneManager::BuildManualUpdateSelection(
    const cStageBoxSceneSafesOrRecallFilter& filter, const sMixerConfigurationSettings& configuration,
    const sInputConfigurationSettings& inputs, const std::string (&optionCards)[OPTION_CARD_SLOTS])
{
    std::vector<sSceneObject> objects;
    const UBYTE* global = filter.GetGlobalRecord();
    QueueInputObjects(filter, inputs, objects);
    QueueFXUnitObjects(filter, objects);
    QueueMixObjects(filter, configuration, objects);
    QueueFXSendObjects(filter, configuration, objects);
    QueueDCAObjects(objects);
    QueueGlobalObjects(global, objects);
    QueueSocketObjects(global, objects);
    // Remote controllers
    QueueNumbered(global, 547, 16, "StageBox RC6 Manager %02d", objects);
    QueueNumbered(global, 563, 16, "StageBox RC8 Manager %02d", objects);
    QueueNumbered(global, 579, 16, "StageBox RC1 Manager %02d", objects);
    QueueNumbered(global, 595, 64, "Dynamics Unit %02d", objects);
    for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
        if (global[4 + slot] != 0 && !optionCards[slot].empty())
            AddListObject(objects, optionCards[slot].c_str());
    for (int unit = 0; unit < cFilter::GPIO_UNITS; ++unit)
    {
        const UBYTE* bytes = global + 659 + 16 * unit;
        if (std::any_of(bytes, bytes + 16, [](UBYTE b) { return b != 0; }))
            AddFormatted(objects, "StageBox RC GPIO Manager %02d", unit + 1, false, true);
    }
    return objects;
}
