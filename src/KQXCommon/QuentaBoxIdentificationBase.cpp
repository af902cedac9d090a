#include "KQXCommon/QuentaBoxIdentificationBase.h"

#include "Common/Qt/FileLocations.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

namespace
{
constexpr const char* kDefaultUnitName = "KQX Editor";
}

cQuentaBoxIdentificationBase::cQuentaBoxIdentificationBase(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
{
    std::memset(mUnitName, 0, sizeof mUnitName);
    std::strncpy(mUnitName, kDefaultUnitName, UNIT_NAME_LENGTH);
    ReadUnitName();
}

cQuentaBoxIdentificationBase::~cQuentaBoxIdentificationBase()
{
    UnregisterNetworkObject();
}

void cQuentaBoxIdentificationBase::Reply(const cJXNetMessage& request, const void* data, UWORD length)
{
    mReplyMessage.SetLength(length);
    if (length > 0)
        std::memcpy(mReplyMessage.GetPointer(0), data, length);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = M_REPLY_OK;
    Send(mReplyMessage);
}

void cQuentaBoxIdentificationBase::InformParameter(UWORD method, const void* data, UWORD length)
{
    cJXNetMessage message(length);
    if (length > 0)
        std::memcpy(message.GetPointer(0), data, length);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = method;
    SendToInformList(message);
}

void cQuentaBoxIdentificationBase::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_GET_BOX_TYPE:
        GetBoxType(message);
        return;
    case M_GET_BOX_STATUS:
    {
        const UBYTE status = GetBoxStatus();
        Reply(message, &status, 1);
        return;
    }
    case M_GET_VERSION:
        Reply(message, VERSION_TEXT, VERSION_TEXT_LENGTH);
        return;
    case M_GET_UNIT_NAME:
        Reply(message, mUnitName, UNIT_NAME_LENGTH);
        return;
    case M_SET_UNIT_NAME:
    {
        // A short name is taken as far as it goes; nothing is read past the payload.
        if (message.mLength == 0)
        {
            LogError(JX_HERE, "Unit name message without data for %s", mObjectName);
            return;
        }
        const UWORD length = message.mLength < UNIT_NAME_LENGTH ? message.mLength : UWORD(UNIT_NAME_LENGTH);
        std::memset(mUnitName, 0, sizeof mUnitName);
        std::memcpy(mUnitName, message.GetPointer(0), length);
        for (int i = static_cast<int>(std::strlen(mUnitName)) - 1; i >= 0 && mUnitName[i] == ' '; --i)
            mUnitName[i] = 0;
        WriteUnitName();
        return;
    }
    case M_GET_NETWORK_SETTINGS:
        SendNetworkSettings(message);
        return;
    case M_EXTRA_REQUEST:
        ExtraRequest(message);
        return;
    case P_SETTING:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Setting message without data for %s", mObjectName);
            return;
        }
        mSetting = message.GetUBYTE(0);
        SendToInformList(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cQuentaBoxIdentificationBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                   UWORD sourceMethod)
{
    if (sourceMethod != P_SETTING && sourceMethod != P_NETWORK_CONNECTED)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJXNetMessage message(1);
    message.SetUBYTE(sourceMethod == P_SETTING ? mSetting : mNetworkConnected, 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = destinationMethod;
    Send(message);
}

void cQuentaBoxIdentificationBase::ReadUnitName()
{
    QFile file(cFileLocations::UnitNameFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.read(UNIT_NAME_LENGTH).trimmed();
    if (text.isEmpty())
        return;
    std::memset(mUnitName, 0, sizeof mUnitName);
    std::memcpy(mUnitName, text.constData(), static_cast<size_t>(text.size()));
}

void cQuentaBoxIdentificationBase::WriteUnitName()
{
    const QString path = cFileLocations::UnitNameFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(mUnitName, static_cast<qint64>(std::strlen(mUnitName))) < 0
        || !file.commit())
        LogError(JX_HERE, "Cannot write the unit name file %s", qPrintable(path));
}
