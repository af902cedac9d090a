#include "Surface/Core/SurfaceIdentification.h"

#include "Common/Qt/FileLocations.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/StageBox/VarlinDeviceManager.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/Surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

namespace
{
constexpr const char* kDefaultIPAddress = "192.168.1.71";
constexpr const char* kDefaultNetmask = "255.255.255.0";
constexpr const char* kDefaultGateway = "192.168.1.254";

void CopyText(char* target, size_t size, const char* text)
{
    std::memset(target, 0, size);
    if (text != nullptr)
        std::strncpy(target, text, size - 1);
}

bool WriteSmallFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(path));
        return false;
    }
    return true;
}

// From the first digit of the line to its end, at most 15 characters.
void TakeAddress(char* target, const QByteArray& line)
{
    int start = 0;
    while (start < line.size() && (line[start] < '0' || line[start] > '9'))
        ++start;
    if (start >= line.size())
        return;
    const QByteArray address = QString::fromUtf8(line.mid(start)).toLocal8Bit();
    std::memset(target, 0, cSurfaceIdentification::NETWORK_TEXT_SIZE);
    std::memcpy(target, address.constData(),
                static_cast<size_t>(qMin(address.size(), cSurfaceIdentification::NETWORK_TEXT_SIZE - 1)));
}

// One 16-byte field of a network settings message: the 16th character ends it and trailing
// spaces go.
void TakeField(char* target, const UBYTE* field)
{
    std::memcpy(target, field, cSurfaceIdentification::NETWORK_TEXT_SIZE);
    target[cSurfaceIdentification::NETWORK_TEXT_SIZE - 1] = 0;
    for (int i = static_cast<int>(std::strlen(target)) - 1; i >= 0 && target[i] == ' '; --i)
        target[i] = 0;
}
} // namespace

cSurfaceIdentification::cSurfaceIdentification(cApplicationBase* application, int unitType)
    : cQuentaBoxIdentificationBase(OBJECT_NAME, NUMBER_OF_PARAMETERS)
    , mUnitType(unitType)
    , mApplication(application)
{
    ReadStageBoxHostName();
    ReadStageBoxOfflineMode();
    std::memset(mDeviceVersions, 0, sizeof mDeviceVersions);
    SetDefaultNetworkSettings();
    ReadNetworkSettings();
}

cSurfaceIdentification::~cSurfaceIdentification()
{
    UnregisterNetworkObject();
}

std::string cSurfaceIdentification::UnitTypeText(int unitType)
{
    const char* name = cSurfaceHardwareDiscoveryBase::GetUnitTypeString(static_cast<ULONG>(unitType));
    if (name == nullptr)
    {
        LogError(JX_HERE, "Unknown UnitType: %d", unitType);
        name = UNKNOWN_SURFACE;
    }
    return std::string(name) + " " + VERSION_SUFFIX;
}

void cSurfaceIdentification::GetBoxType(const cJXNetMessage& request)
{
    const std::string text = UnitTypeText(mUnitType);
    Reply(request, text.c_str(), static_cast<UWORD>(text.size() + 1));
}

void cSurfaceIdentification::SendNetworkSettings(const cJXNetMessage& request)
{
    UBYTE data[NETWORK_SETTINGS_LENGTH];
    data[0] = mDHCP;
    std::memcpy(data + 1, mIPAddress, NETWORK_TEXT_SIZE);
    std::memcpy(data + 1 + NETWORK_TEXT_SIZE, mNetmask, NETWORK_TEXT_SIZE);
    std::memcpy(data + 1 + 2 * NETWORK_TEXT_SIZE, mGateway, NETWORK_TEXT_SIZE);
    Reply(request, data, NETWORK_SETTINGS_LENGTH);
}

void cSurfaceIdentification::ExtraRequest(const cJXNetMessage& request)
{
    if (request.mLength < NETWORK_SETTINGS_LENGTH)
    {
        LogError(JX_HERE, "Network settings message of %d bytes for %s", request.mLength, mObjectName);
        return;
    }
    mDHCP = request.GetUBYTE(0) != 0 ? 1 : 0;
    if (mDHCP != 0)
        return;
    const UBYTE* data = static_cast<const UBYTE*>(const_cast<cJXNetMessage&>(request).GetPointer(0));
    TakeField(mIPAddress, data + 1);
    TakeField(mNetmask, data + 1 + NETWORK_TEXT_SIZE);
    TakeField(mGateway, data + 1 + 2 * NETWORK_TEXT_SIZE);
}

void cSurfaceIdentification::SendReply(UWORD connectionId, UWORD handle, UWORD method, const void* data, UWORD length)
{
    cJXNetMessage message(length);
    if (length > 0)
        std::memcpy(message.GetPointer(0), data, length);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = method;
    Send(message);
}

void cSurfaceIdentification::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_GET_PROCESSING_VERSION:
    case M_GET_DIGITAL_AUDIO_VERSION:
    case M_GET_LEFT_MOTOR_VERSION:
    case M_GET_MIDDLE_MOTOR_VERSION:
    case M_GET_RIGHT_MOTOR_VERSION:
        Reply(message, mDeviceVersions[message.mMethod - M_GET_PROCESSING_VERSION], DEVICE_VERSION_LENGTH + 1);
        return;
    case M_SHUTDOWN_REQUEST:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Shutdown request without data for %s", mObjectName);
            return;
        }
        LogTrace(JX_HERE, "Surface Shutdown Requested");
        if (mApplication != nullptr)
            mApplication->RequestSafeShutdown(message.GetUBYTE(0) != 0);
        return;
    case P_APPLICATION_STATE:
        // Only the application sets the state.
        LogError(JX_HERE, "Application state of %s is not set by a message", mObjectName);
        return;
    case P_STAGEBOX_HOST:
        StageBoxHostMessage(message);
        return;
    case P_SURFACE_HOOK:
        if (mApplication != nullptr)
            mApplication->SurfaceIdentificationHook();
        return;
    case P_SURFACE_LOCKED:
        SurfaceLockedMessage(message);
        return;
    case P_EXPANDER_DEVICE:
        ExpanderDeviceMessage(message);
        return;
    default:
        cQuentaBoxIdentificationBase::EntrypointMessage(message);
        return;
    }
}

void cSurfaceIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_APPLICATION_STATE:
    {
        const UBYTE data[2] = {static_cast<UBYTE>(mApplicationState), static_cast<UBYTE>(mApplicationSubType)};
        SendReply(connectionId, handle, destinationMethod, data, sizeof data);
        return;
    }
    case P_STAGEBOX_HOST:
    {
        UBYTE data[HOST_SETTINGS_LENGTH] = {};
        data[1] = mStageBoxOffline;
        std::memcpy(data + 2, mStageBoxHostName, sizeof mStageBoxHostName);
        SendReply(connectionId, handle, destinationMethod, data, sizeof data);
        return;
    }
    case P_SURFACE_LOCKED:
        SendReply(connectionId, handle, destinationMethod, &mSurfaceLocked, 1);
        return;
    case P_SURFACE_HOOK:
    case P_EXPANDER_DEVICE:
        return;
    default:
        cQuentaBoxIdentificationBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
}

void cSurfaceIdentification::StageBoxHostMessage(cJXNetMessage& message)
{
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "Stage box host message of %d bytes for %s", message.mLength, mObjectName);
        return;
    }
    const UWORD nameLength = static_cast<UWORD>(qMin(message.mLength - 2, HOST_NAME_LENGTH));
    std::memset(mStageBoxHostName, 0, sizeof mStageBoxHostName);
    std::memcpy(mStageBoxHostName, message.GetPointer(2), nameLength);
    mStageBoxOffline = message.GetUBYTE(1) != 0 ? 1 : 0;
    WriteStageBoxHostName();
    WriteStageBoxOfflineMode();
    SendToInformList(message);
    if (message.GetUBYTE(0) != 0)
        StartSafeShutdown(true);
}

void cSurfaceIdentification::SurfaceLockedMessage(cJXNetMessage& message)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Surface lock message without data for %s", mObjectName);
        return;
    }
    mSurfaceLocked = message.GetUBYTE(0);
    if (mApplication != nullptr)
        if (cSurface* surface = mApplication->GetSurface())
            surface->SetSurfaceLocked(mSurfaceLocked != 0);
    SendToInformList(message);
}

void cSurfaceIdentification::ExpanderDeviceMessage(const cJXNetMessage& message)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Expander device message without data for %s", mObjectName);
        return;
    }
    const UBYTE device = message.GetUBYTE(0);
    if (device >= NUMBER_OF_EXPANDER_DEVICES)
    {
        LogError(JX_HERE, "Expander device %d out of range for %s", device, mObjectName);
        return;
    }
    cSurface* surface = mApplication != nullptr ? mApplication->GetSurface() : nullptr;
    if (cVarlinDeviceManager* manager = surface != nullptr ? surface->GetVarlinDeviceManager() : nullptr)
        manager->RequestDeviceUpdate(device);
}

void cSurfaceIdentification::SetApplicationState(int state, int subType)
{
    mApplicationState = state;
    mApplicationSubType = subType;
    const UBYTE data[2] = {static_cast<UBYTE>(state), static_cast<UBYTE>(subType)};
    cRegistryLocker lock;
    InformParameter(P_APPLICATION_STATE, data, sizeof data);
}

void cSurfaceIdentification::StartSafeShutdown(bool quit)
{
    LogTrace(JX_HERE, "Surface Shutdown Requested");
    if (mApplication != nullptr)
        mApplication->RequestSafeShutdown(quit);
}

void cSurfaceIdentification::SetDeviceVersion(eDeviceVersion which, const char* text)
{
    CopyText(mDeviceVersions[which], sizeof mDeviceVersions[which], text);
}

void cSurfaceIdentification::ReadStageBoxHostName()
{
    std::memset(mStageBoxHostName, 0, sizeof mStageBoxHostName);
    const QString path = cFileLocations::StageBoxHostNameFilePath();
    if (!QFileInfo::exists(path))
    {
        WriteStageBoxHostName();
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(path));
        return;
    }
    const QByteArray line = QString::fromUtf8(file.readLine()).trimmed().toLocal8Bit();
    std::memcpy(mStageBoxHostName, line.constData(), static_cast<size_t>(qMin(line.size(), HOST_NAME_LENGTH)));
}

void cSurfaceIdentification::WriteStageBoxHostName()
{
    WriteSmallFile(cFileLocations::StageBoxHostNameFilePath(), QByteArray(mStageBoxHostName));
}

void cSurfaceIdentification::ReadStageBoxOfflineMode()
{
    mStageBoxOffline = 0;
    const QString path = cFileLocations::StageBoxOfflineModeFilePath();
    if (!QFileInfo::exists(path))
    {
        WriteStageBoxOfflineMode();
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(path));
        return;
    }
    mStageBoxOffline = file.readLine().trimmed() == "offline" ? 1 : 0;
}

void cSurfaceIdentification::WriteStageBoxOfflineMode()
{
    WriteSmallFile(cFileLocations::StageBoxOfflineModeFilePath(),
                   mStageBoxOffline != 0 ? QByteArray("offline") : QByteArray("off"));
}

void cSurfaceIdentification::SetDefaultNetworkSettings()
{
    mDHCP = 0;
    CopyText(mIPAddress, sizeof mIPAddress, kDefaultIPAddress);
    CopyText(mNetmask, sizeof mNetmask, kDefaultNetmask);
    CopyText(mGateway, sizeof mGateway, kDefaultGateway);
}

void cSurfaceIdentification::ReadNetworkSettings()
{
    // Read only: the unit's own tools write this file.
    const QString path = cFileLocations::NetworkInterfacesFilePath();
    if (!QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        LogError(JX_HERE, "Could not open file %s. Going to use default settings...", qPrintable(path));
        SetDefaultNetworkSettings();
        return;
    }
    while (!file.atEnd())
    {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.contains("static"))
            mDHCP = 0;
        else if (line.contains("dhcp"))
            mDHCP = 1;
        else if (line.contains("address"))
            TakeAddress(mIPAddress, line);
        else if (line.contains("netmask"))
            TakeAddress(mNetmask, line);
        else if (line.contains("gateway"))
            TakeAddress(mGateway, line);
    }
}
