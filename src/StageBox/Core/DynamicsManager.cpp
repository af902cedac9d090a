#include "StageBox/Core/DynamicsManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/Processing/DynamicsUnit.h"
#include "StageBox/Core/QuentaIdentification.h"

#include <cstdio>

namespace
{
// Insert source kinds of the units' inputs.
enum eInsertKind : ULONG
{
    KIND_INPUT_INSERT_A = 8,
    KIND_INPUT_INSERT_B = 9,
    KIND_NONE = 20,
    KIND_MONO_GROUP = 21,
    KIND_STEREO_GROUP = 22,
    KIND_MONO_AUX = 23,
    KIND_STEREO_AUX = 24,
    KIND_MAIN = 25,
    KIND_MONO_MATRIX = 26,
    KIND_STEREO_MATRIX = 27,
};

// Without the patch bay's object the link would hold up every link queued behind it.
void PatchBayNotFound(const sParameterLinkingCommand& command)
{
    LogWarning(JX_HERE, "No \"%s\" to link: the dynamics units' stereo pairs follow configuration changes only",
               command.mSourcePath);
}
} // namespace

cDynamicsManager::cDynamicsManager(cFPGADynProc* dynProc, cChannelMapper* channelMapper, cNonVolatileStorageManager* storage)
    : cNetObject("Dynamics Manager", NUMBER_OF_PARAMETERS)
    , mDynProc(dynProc)
    , mChannelMapper(channelMapper)
    , mStorage(storage)
{
    // The units take their parameter memory in unit order.
    for (int n = 1; n < UNITS; n += 2)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Dynamics Unit %02d", n);
        mUnits[n - 1] = new cDynamicsUnit(name, static_cast<UBYTE>(n - 1), dynProc, channelMapper, storage);
        std::snprintf(name, sizeof name, "Dynamics Unit %02d", n + 1);
        mUnits[n] = new cDynamicsUnit(name, static_cast<UBYTE>(n), dynProc, channelMapper, storage);
        mUnits[n - 1]->SetPairedUnit(mUnits[n]);
        mUnits[n]->SetPairedUnit(mUnits[n - 1]);
    }
    ValidateStereoStatus();
    for (int first = 0; first < UNITS; first += 2)
    {
        mUnits[first]->FlushChangedParams();
        // A linked slave has everything from its master already.
        if (!mUnits[first]->IsLinkMaster())
            mUnits[first + 1]->FlushChangedParams();
    }
    if (cSystemBuilder* builder = GetSystemBuilder())
    {
        sParameterLinkingCommand command("Channel Mapper", CHANNEL_MAPPER_VEXOR_INPUTS, "Dynamics Manager", M_VALIDATE,
                                         false, false, true);
        command.mNotFoundCallback = &PatchBayNotFound;
        builder->AddLinkCommandToList(command, false);
    }
}

cDynamicsManager::~cDynamicsManager()
{
    UnregisterNetworkObject();
    for (cDynamicsUnit*& unit : mUnits)
    {
        delete unit;
        unit = nullptr;
    }
}

void cDynamicsManager::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod == M_VALIDATE)
    {
        ValidateStereoStatus();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDynamicsManager::SetSceneSafes(const UBYTE* safes)
{
    if (safes == nullptr)
        return;
    for (int u = 0; u < UNITS; ++u)
        mUnits[u]->SetSceneSafe(safes[u] != 0);
}

bool cDynamicsManager::IsPairStereo(UBYTE pair) const
{
    if (mChannelMapper == nullptr)
        return false;
    const sAudioSource first = mChannelMapper->GetVexorUnitInputSource(static_cast<UBYTE>(2 * pair));
    const sAudioSource second = mChannelMapper->GetVexorUnitInputSource(static_cast<UBYTE>(2 * pair + 1));
    const ULONG kind = first.mSourceType;
    const UWORD channel = first.mSourceNumber;
    if (channel == 0 && kind == KIND_NONE)
        return false;
    const bool follows = second.mSourceType == kind && second.mSourceNumber == channel + 1;
    switch (kind)
    {
    case KIND_INPUT_INSERT_A:
    case KIND_INPUT_INSERT_B:
    {
        const int inputPair = channel / 2;
        return follows && channel % 2 == 0 && gQuentaIdentification != nullptr
            && inputPair < sInputConfigurationSettings::NUMBER_OF_PAIRS
            && gQuentaIdentification->GetInputConfiguration().mStereo[inputPair] != 0;
    }
    case KIND_STEREO_GROUP:
    case KIND_STEREO_AUX:
    case KIND_STEREO_MATRIX: return follows && channel % 2 == 0;
    case KIND_MAIN:
    {
        if (!follows || channel > 0xFF || gQuentaIdentification == nullptr)
            return false;
        const sMixerConfigurationSettings mixer = gQuentaIdentification->GetMixerConfiguration();
        return mixer.IsMixNumberStereo(mixer.GetNumberOfMixChannel(CHANNEL_STRIP_MAIN, static_cast<UBYTE>(channel)));
    }
    case KIND_MONO_GROUP:
    case KIND_MONO_AUX:
    case KIND_MONO_MATRIX: return false;
    default:
        LogError(JX_HERE, "Unhandled mSourceType %d", static_cast<int>(kind));
        return false;
    }
}

void cDynamicsManager::ValidateStereoStatus()
{
    for (UBYTE pair = 0; pair < UNITS / 2; ++pair)
    {
        cDynamicsUnit* first = mUnits[2 * pair];
        cDynamicsUnit* second = mUnits[2 * pair + 1];
        const bool stereo = IsPairStereo(pair);
        first->SetStereoLinked(stereo);
        second->SetStereoLinked(stereo);
        first->RefreshSideChainSource();
        if (!stereo)
            second->RefreshSideChainSource();
    }
}
