// The channel builders of the audio core: they turn the two configuration records into the
// input intermediates, the mix channels with their send source selects, and the mix
// intermediates. The names they give are how every other part finds these objects.
#include "StageBox/Core/AudioCoreVN.h"

#include "KQXCommon/NameColourManager.h"
#include "StageBox/Core/Processing/CompressorIntermediate.h"
#include "StageBox/Core/Processing/DelayIntermediate.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/Processing/GateIntermediate.h"
#include "StageBox/Core/Processing/GraphicEqIntermediate.h"
#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/Processing/ParametricEqIntermediate.h"
#include "StageBox/Core/Processing/PreampModelIntermediate.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/Processing/SideChainSelectIntermediate.h"
#include "StageBox/Core/Processing/StereoImageIntermediate.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

#include <cstdio>
#include <vector>

namespace
{
// One name of an object and of the one or two drivers it controls; the second only for a
// stereo pair.
struct sNames
{
    char mObject[80];
    char mFirst[80];
    char mSecond[80];
    const char* Second() const { return mSecond[0] != '\0' ? mSecond : nullptr; }
};

// Input objects: "<block> Input Channel %02d" for channel c + 1 (and c + 2 for a pair).
sNames InputNames(const char* objectFormat, const char* driverFormat, int channel, bool stereo)
{
    sNames names;
    std::snprintf(names.mObject, sizeof names.mObject, objectFormat, channel + 1);
    std::snprintf(names.mFirst, sizeof names.mFirst, driverFormat, channel + 1);
    names.mSecond[0] = '\0';
    if (stereo)
        std::snprintf(names.mSecond, sizeof names.mSecond, driverFormat, channel + 2);
    return names;
}

// Mix objects: the intermediate by mix number + 1, the drivers by type, number and side.
sNames MixNames(const char* objectFormat, const char* driverFormat, int mix, const char* typeName, int number,
                bool stereo)
{
    sNames names;
    std::snprintf(names.mObject, sizeof names.mObject, objectFormat, mix + 1);
    std::snprintf(names.mFirst, sizeof names.mFirst, driverFormat, typeName, number + 1, stereo ? "Left" : "");
    names.mSecond[0] = '\0';
    if (stereo)
        std::snprintf(names.mSecond, sizeof names.mSecond, driverFormat, typeName, number + 1, "Right");
    return names;
}

enum eMixShape
{
    MIX_MONO,
    MIX_STEREO_LEFT,
    MIX_STEREO_RIGHT,
    MIX_FX_SEND,
};

// One mix number of the allocation order.
struct sMixSlot
{
    const char* mTypeName;
    int mNumber;
    const char* mSuffix;
    int mManager; // index of the name-colour manager, -1 for none
    bool mSendSelect;
    eMixShape mShape;
};

// The mix numbers in the mixer configuration's allocation order; FX sends carry the name of
// their send source select and "Unused" mix channels of their own.
std::vector<sMixSlot> AllocationOrder(const sMixerConfigurationSettings& c)
{
    std::vector<sMixSlot> order;
    auto mono = [&](const char* type, int count, int manager, bool send) {
        for (int i = 0; i < count; ++i)
            order.push_back({type, i, "", manager, send, MIX_MONO});
    };
    auto stereo = [&](const char* type, int count, int manager, bool send, int firstNumber = 0) {
        for (int i = 0; i < count; ++i)
        {
            order.push_back({type, firstNumber + i, "Left", manager, send, MIX_STEREO_LEFT});
            order.push_back({type, firstNumber + i, "Right", -1, send, MIX_STEREO_RIGHT});
        }
    };
    mono("Mono Group", c.mMonoGroups, cAudioCoreVN::NCM_MONO_GROUP, true);
    stereo("Stereo Group", c.mStereoGroups, cAudioCoreVN::NCM_STEREO_GROUP, true);
    for (int i = 0; i < c.mMonoFXSends; ++i)
        order.push_back({"Mono FX", i, "", -1, true, MIX_FX_SEND});
    mono("Mono Aux", c.mMonoAuxes, cAudioCoreVN::NCM_MONO_AUX, true);
    for (int i = 0; i < c.mStereoFXSends; ++i)
    {
        order.push_back({"Stereo FX", i, "Left", -1, true, MIX_FX_SEND});
        order.push_back({"Stereo FX", i, "Right", -1, true, MIX_FX_SEND});
    }
    stereo("Stereo Aux", c.mStereoAuxes, cAudioCoreVN::NCM_STEREO_AUX, true);

    const UBYTE mode = c.mMainMixMode;
    const bool mainStereo = c.mMainLRStereo != 0;
    auto mains = [&](int first, bool asPair) {
        if (asPair)
            stereo("Main", 1, cAudioCoreVN::NCM_MAIN, true, first);
        else
        {
            order.push_back({"Main", first, "", cAudioCoreVN::NCM_MAIN, true, MIX_MONO});
            order.push_back({"Main", first + 1, "", cAudioCoreVN::NCM_MAIN, true, MIX_MONO});
        }
    };
    if (mode >= 1 && mode <= 5)
    {
        mains(0, mainStereo);
        if (mode >= 2)
            mains(2, false);
        if (mode == 5)
            mains(4, mainStereo);
    }
    stereo("PAFL", c.mPAFLs, -1, true);
    mono("Mono Matrix", c.mMonoMatrices, cAudioCoreVN::NCM_MONO_MATRIX, false);
    stereo("Stereo Matrix", c.mStereoMatrices, cAudioCoreVN::NCM_STEREO_MATRIX, false);
    return order;
}
} // namespace

void cAudioCoreVN::QueueInputPairLinks(int channel, bool remove)
{
    char source[64];
    char destination[64];
    std::snprintf(source, sizeof source, "Digital Attenuator Input Channel %02d", channel + 1);
    std::snprintf(destination, sizeof destination, "Digital Attenuator Input Channel %02d", channel + 2);
    for (UWORD p = 0; p < 4; ++p)
        QueueLink(source, PARAMETER_BASE + p, destination, PARAMETER_BASE + p, remove);
    std::snprintf(source, sizeof source, "Processing Ordering Select, Input Channel %02d", channel + 1);
    std::snprintf(destination, sizeof destination, "Processing Ordering Select, Input Channel %02d", channel + 2);
    QueueLink(source, PARAMETER_BASE, destination, PARAMETER_BASE, remove);
}

void cAudioCoreVN::BuildInputIntermediates(int c, bool stereo)
{
    char name[80];
    std::snprintf(name, sizeof name, "Virtual Sound Check Input Channel %02d - Intermediate", c + 1);
    mVirtualSoundCheckIntermediates[c] = new cVirtualSoundCheckIntermediate(name, static_cast<UBYTE>(c), stereo);
    if (stereo)
    {
        std::snprintf(name, sizeof name, "Stereo Image Input Channel %02d - Intermediate", c + 1);
        mStereoImageIntermediates[c] = new cStereoImageIntermediate(name, static_cast<UBYTE>(c));
    }
    sNames n =
        InputNames("Preamp Model Input Channel %02d - Intermediate", "Preamp Model Input Channel %02d", c, stereo);
    mPreampModelIntermediates[c] = new cPreampModelIntermediate(n.mObject, n.mFirst, n.Second());
    n = InputNames("Highpass Filter Input Channel %02d - Intermediate", "Highpass Filter Input Channel %02d", c,
                   stereo);
    mHighPassIntermediates[c] = new cHighPassFilterIntermediate(n.mObject, n.mFirst, n.Second(), 1.0);
    n = InputNames("Lowpass Filter Input Channel %02d - Intermediate", "Lowpass Filter Input Channel %02d", c, stereo);
    mLowPassIntermediates[c] = new cParametricEqIntermediate(
        n.mObject, 1, n.mFirst, n.Second(), 1.0, 0, 1, nullptr, cFPGAAudioProc::SAMPLE_RATE,
        cFPGAAudioProc::SAMPLE_PERIOD, cFPGAAudioProc::FULL_SCALE, 1);
    n = InputNames("SCF Gate, Input Channel %02d - Intermediate", "SCF Gate, Input Channel %02d", c, stereo);
    mSCFGateIntermediates[c] = new cParametricEqIntermediate(
        n.mObject, 2, n.mFirst, n.Second(), 1.0, 0, 1, nullptr, cFPGAAudioProc::SAMPLE_RATE,
        cFPGAAudioProc::SAMPLE_PERIOD, cFPGAAudioProc::FULL_SCALE, 0);

    const sNames gate = InputNames("Gate, Input Channel %02d - Intermediate", "Gate, Input Channel %02d", c, stereo);
    const sNames gateSideChain = InputNames("SC Select Gate, Input Channel %02d - Intermediate",
                                            "Gate side chain source, Input Channel %02d", c, stereo);
    const sNames peq =
        InputNames("Parametric EQ, Input Channel %02d - Intermediate", "Parametric EQ, Input Channel %02d", c, stereo);
    auto buildGate = [&] {
        mGateIntermediates[c] = new cGateIntermediate(gate.mObject, gate.mFirst, gate.Second());
        mGateSideChainIntermediates[c] =
            new cSideChainSelectIntermediate(gateSideChain.mObject, gateSideChain.mFirst, gateSideChain.Second());
    };
    auto buildPEQ = [&] {
        mInputPEQIntermediates[c] = new cParametricEqIntermediate(
            peq.mObject, 4, peq.mFirst, peq.Second(), 1.0, 0, 1, "Input Type PEQ Attributes",
            cFPGAAudioProc::SAMPLE_RATE, cFPGAAudioProc::SAMPLE_PERIOD, cFPGAAudioProc::FULL_SCALE, 0);
    };
    // Registration order differs between a pair and a mono channel; the objects are the same.
    if (stereo)
    {
        buildGate();
        buildPEQ();
    }
    else
    {
        buildPEQ();
        buildGate();
    }

    n = InputNames("Compressor, Input Channel %02d - Intermediate", "Compressor, Input Channel %02d", c, stereo);
    mInputCompressorIntermediates[c] = new cCompressorIntermediate(n.mObject, n.mFirst, n.Second());
    n = InputNames("SC Select Compressor, Input Channel %02d - Intermediate",
                   "Compressor side chain source, Input Channel %02d", c, stereo);
    mInputCompressorSideChainIntermediates[c] = new cSideChainSelectIntermediate(n.mObject, n.mFirst, n.Second());
    n = InputNames("Insert 1, Input Channel %02d - Intermediate", "Insert 1, Input Channel %02d", c, stereo);
    mInsert1Intermediates[c] = new cInsertIntermediate(n.mObject, n.mFirst, n.Second());
    n = InputNames("Insert 2, Input Channel %02d - Intermediate", "Insert 2, Input Channel %02d", c, stereo);
    mInsert2Intermediates[c] = new cInsertIntermediate(n.mObject, n.mFirst, n.Second());
    n = InputNames("Delay, Input Channel %02d - Intermediate", "Delay, Input Channel %02d", c, stereo);
    mInputDelayIntermediates[c] = new cDelayIntermediate(n.mObject, n.mFirst, n.Second());
}

void cAudioCoreVN::BuildInputProcessing()
{
    const sInputConfigurationSettings& input = InputConfiguration();
    int c = 0;
    while (c < INPUT_CHANNELS)
    {
        const bool stereo = c % 2 == 0 && input.mStereo[c / 2] != 0;
        if (stereo)
            QueueInputPairLinks(c, false);
        BuildInputIntermediates(c, stereo);
        c += stereo ? 2 : 1;
    }
}

void cAudioCoreVN::BuildMixChannels(UBYTE firstResetMixNumber)
{
    const std::vector<sMixSlot> order = AllocationOrder(MixerConfiguration());
    int mix = 0;
    int send = 0;
    char name[80];
    auto addSend = [&](const char* typeName, int number, const char* suffix, bool unused) {
        if (send >= SEND_SOURCE_SELECTS)
            return;
        std::snprintf(name, sizeof name, "Send Source Select, %s %02d %s", typeName, number + 1, suffix);
        mSendSourceSelectDrivers[send] = new cSendSourceSelectDriver(name, static_cast<UBYTE>(send),
                                                                     mNonVolatileStorage, mInputMixerDriver, unused);
        ++send;
    };
    auto addMix = [&](const char* typeName, int number, const char* suffix, int manager) {
        // A record that promises more channels than exist never builds past the last one.
        if (mix >= MIX_CHANNELS)
            return;
        mMixChannels[mix] = new cMixChannel(static_cast<UBYTE>(mix), manager >= 0 ? mNameColourManagers[manager] : nullptr,
                                            mNonVolatileStorage, static_cast<UBYTE>(number), typeName, mFPGAMixProc,
                                            mFPGADelayUnit, mChannelMapper, firstResetMixNumber, suffix);
        ++mix;
    };
    for (const sMixSlot& slot : order)
    {
        if (slot.mShape == MIX_FX_SEND)
        {
            addSend(slot.mTypeName, slot.mNumber, slot.mSuffix, false);
            addMix("Unused", mix, "", -1);
            continue;
        }
        addMix(slot.mTypeName, slot.mNumber, slot.mSuffix, slot.mManager);
        if (slot.mSendSelect)
            addSend(slot.mTypeName, slot.mNumber, slot.mSuffix, false);
    }
    while (mix < MIX_CHANNELS)
        addMix("Unused", mix, "", -1);
    while (send < SEND_SOURCE_SELECTS)
        addSend("Unused", send, "", true);
}

void cAudioCoreVN::BuildMixIntermediates(int m, const char* typeName, int number, bool stereo)
{
    sNames n = MixNames("Parametric EQ, Mix Channel %02d - Intermediate", "Parametric EQ, %s Channel %02d %s", m,
                        typeName, number, stereo);
    mMixPEQIntermediates[m] = new cParametricEqIntermediate(
        n.mObject, 4, n.mFirst, n.Second(), 1.0, 0, 1, "Mix Type PEQ Attributes", cFPGAAudioProc::SAMPLE_RATE,
        cFPGAAudioProc::SAMPLE_PERIOD, cFPGAAudioProc::FULL_SCALE, 0);
    n = MixNames("Graphic EQ, Mix Channel %02d - Intermediate", "Graphic EQ, %s Channel %02d %s", m, typeName, number,
                 stereo);
    mMixGEQIntermediates[m] = new cGraphicEqIntermediate(n.mObject, n.mFirst, n.Second());
    n = MixNames("Compressor, Mix Channel %02d - Intermediate", "Compressor, %s Channel %02d %s", m, typeName, number,
                 stereo);
    mMixCompressorIntermediates[m] = new cCompressorIntermediate(n.mObject, n.mFirst, n.Second());
    n = MixNames("SC Select Compressor, Mix Channel %02d - Intermediate",
                 "Compressor side chain source, %s Channel %02d %s", m, typeName, number, stereo);
    mMixCompressorSideChainIntermediates[m] = new cSideChainSelectIntermediate(n.mObject, n.mFirst, n.Second());
    n = MixNames("Insert, Mix Channel %02d - Intermediate", "Insert, %s Channel %02d %s", m, typeName, number, stereo);
    mMixInsertIntermediates[m] = new cInsertIntermediate(n.mObject, n.mFirst, n.Second());
    n = MixNames("Delay, Mix Channel %02d - Intermediate", "Mix Delay, %s Channel %02d %s", m, typeName, number,
                 stereo);
    mMixDelayIntermediates[m] = new cDelayIntermediate(n.mObject, n.mFirst, n.Second());

    if (!stereo)
        return;
    char source[80];
    char destination[80];
    std::snprintf(source, sizeof source, "Digital Attenuator, %s Channel %02d %s", typeName, number + 1, "Left");
    std::snprintf(destination, sizeof destination, "Digital Attenuator, %s Channel %02d %s", typeName, number + 1,
                  "Right");
    for (UWORD p = 0; p < 4; ++p)
        QueueLink(source, PARAMETER_BASE + p, destination, PARAMETER_BASE + p, false);
}

void cAudioCoreVN::BuildMixProcessing()
{
    const std::vector<sMixSlot> order = AllocationOrder(MixerConfiguration());
    int m = 0;
    for (const sMixSlot& slot : order)
    {
        if (m >= MIX_CHANNELS)
            break;
        switch (slot.mShape)
        {
        case MIX_MONO:
            BuildMixIntermediates(m, slot.mTypeName, slot.mNumber, false);
            break;
        case MIX_STEREO_LEFT:
            if (m + 1 < MIX_CHANNELS)
                BuildMixIntermediates(m, slot.mTypeName, slot.mNumber, true);
            break;
        case MIX_STEREO_RIGHT:
        case MIX_FX_SEND:
            break;
        }
        ++m;
    }
}

void cAudioCoreVN::DeleteInputIntermediates()
{
    for (int c = 0; c < INPUT_CHANNELS; ++c)
    {
        delete mVirtualSoundCheckIntermediates[c];
        delete mStereoImageIntermediates[c];
        delete mPreampModelIntermediates[c];
        delete mHighPassIntermediates[c];
        delete mLowPassIntermediates[c];
        delete mSCFGateIntermediates[c];
        delete mGateIntermediates[c];
        delete mGateSideChainIntermediates[c];
        delete mInputPEQIntermediates[c];
        delete mInputCompressorIntermediates[c];
        delete mInputCompressorSideChainIntermediates[c];
        delete mInsert1Intermediates[c];
        delete mInsert2Intermediates[c];
        delete mInputDelayIntermediates[c];
        mVirtualSoundCheckIntermediates[c] = nullptr;
        mStereoImageIntermediates[c] = nullptr;
        mPreampModelIntermediates[c] = nullptr;
        mHighPassIntermediates[c] = nullptr;
        mLowPassIntermediates[c] = nullptr;
        mSCFGateIntermediates[c] = nullptr;
        mGateIntermediates[c] = nullptr;
        mGateSideChainIntermediates[c] = nullptr;
        mInputPEQIntermediates[c] = nullptr;
        mInputCompressorIntermediates[c] = nullptr;
        mInputCompressorSideChainIntermediates[c] = nullptr;
        mInsert1Intermediates[c] = nullptr;
        mInsert2Intermediates[c] = nullptr;
        mInputDelayIntermediates[c] = nullptr;
    }
}

void cAudioCoreVN::DeleteMixIntermediates()
{
    for (int m = 0; m < MIX_CHANNELS; ++m)
    {
        delete mMixPEQIntermediates[m];
        delete mMixGEQIntermediates[m];
        delete mMixCompressorIntermediates[m];
        delete mMixCompressorSideChainIntermediates[m];
        delete mMixInsertIntermediates[m];
        delete mMixDelayIntermediates[m];
        mMixPEQIntermediates[m] = nullptr;
        mMixGEQIntermediates[m] = nullptr;
        mMixCompressorIntermediates[m] = nullptr;
        mMixCompressorSideChainIntermediates[m] = nullptr;
        mMixInsertIntermediates[m] = nullptr;
        mMixDelayIntermediates[m] = nullptr;
    }
}

void cAudioCoreVN::DeleteMixChannels()
{
    for (int i = 0; i < MIX_CHANNELS; ++i)
    {
        delete mMixChannels[i];
        mMixChannels[i] = nullptr;
    }
    for (int i = 0; i < SEND_SOURCE_SELECTS; ++i)
    {
        delete mSendSourceSelectDrivers[i];
        mSendSourceSelectDrivers[i] = nullptr;
    }
}
