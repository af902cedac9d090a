#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/ApplicationStageboxInterface.h"

namespace
{
// The rack identification's parameters that feed this object's 4097 to 4099.
constexpr UWORD kRackMixerConfiguration = PARAMETER_BASE + 2;
} // namespace

cStageBoxDiscoveryObject::cStageBoxDiscoveryObject(const char* namePrefix)
    : cDiscoveryObjectBase("StageBox Discovery Object", namePrefix, M_VQ32_SETUP_CHANGED, NUMBER_OF_PARAMETERS)
{
    // Only the rack of this process is linked here: a link to an object that never appears
    // would hold up every link queued after it.
    cRegistryRouter* registry = GetRegistryRouter();
    if (GetNamePrefix()[0] != '\0' || registry == nullptr || registry->FindObject(IDENTIFICATION_NAME) == nullptr)
        return;
    mFollowsRack = true;
    for (UWORD i = 0; i < 3; ++i)
        QueueParameterLink(IDENTIFICATION_NAME, static_cast<UWORD>(kRackMixerConfiguration + i), mObjectName,
                           static_cast<UWORD>(P_MIXER_CONFIGURATION + i), false, false, true);
}

cStageBoxDiscoveryObject::~cStageBoxDiscoveryObject()
{
    UnregisterNetworkObject();
}

void cStageBoxDiscoveryObject::SetOwner(cApplicationStageboxInterface* owner)
{
    bool report = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOwner = owner;
        report = owner != nullptr && !mFirstConfiguration && !mReported;
        if (report)
            mReported = true;
    }
    if (report)
        owner->StageBoxConnected();
}

bool cStageBoxDiscoveryObject::HasConfiguration() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return !mFirstConfiguration;
}

sMixerConfigurationSettings cStageBoxDiscoveryObject::GetMixerConfiguration() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMixerConfiguration;
}

sInputConfigurationSettings cStageBoxDiscoveryObject::GetInputConfiguration() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mInputConfiguration;
}

void cStageBoxDiscoveryObject::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_MIXER_CONFIGURATION:
        MixerConfigurationMessage(message);
        return;
    case P_INPUT_CONFIGURATION:
        InputConfigurationMessage(message);
        return;
    case P_READY:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Ready message without data for %s", mObjectName);
            return;
        }
        mReady = message.GetUBYTE(0) != 0;
        return;
    default:
        cDiscoveryObjectBase::EntrypointMessage(message);
        return;
    }
}

void cStageBoxDiscoveryObject::MixerConfigurationMessage(const cJXNetMessage& message)
{
    const UWORD packed = sMixerConfigurationSettings::GetPackedLength();
    if (message.mLength < packed + 1)
    {
        LogError(JX_HERE, "Mixer configuration of %d bytes for %s", message.mLength, mObjectName);
        return;
    }
    sMixerConfigurationSettings received;
    received.UnpackJXNetMessage(message, 0);
    cApplicationStageboxInterface* owner = nullptr;
    bool first = false;
    bool changed = false;
    bool flag = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mMixerConfigurationFlag = message.GetUBYTE(packed) != 0;
        flag = mMixerConfigurationFlag;
        changed = received.IsValid() && !(received == mMixerConfiguration);
        if (changed)
            mMixerConfiguration = received;
        first = mFirstConfiguration;
        mFirstConfiguration = false;
        owner = mOwner;
        if (first && owner != nullptr)
            mReported = true;
    }
    if (owner == nullptr)
        return;
    if (first)
        owner->StageBoxConnected();
    else
        owner->MixerConfigurationChanged(flag ? 1 : 0, changed);
}

void cStageBoxDiscoveryObject::InputConfigurationMessage(const cJXNetMessage& message)
{
    if (message.mLength < sInputConfigurationSettings::GetPackedLength())
    {
        LogError(JX_HERE, "Input configuration of %d bytes for %s", message.mLength, mObjectName);
        return;
    }
    cApplicationStageboxInterface* owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInputConfiguration.UnpackJXNetMessage(message, 0);
        if (!mFirstConfiguration)
            owner = mOwner;
    }
    if (owner != nullptr)
        owner->InputConfigurationChanged();
}
