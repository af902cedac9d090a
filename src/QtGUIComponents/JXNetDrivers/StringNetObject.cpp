#include "QtGUIComponents/JXNetDrivers/StringNetObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace
{
constexpr UWORD M_STRING = PARAMETER_BASE;
// The text and its zero byte must fit a message length.
constexpr int kMaximumTextBytes = 0xFFFE;
} // namespace

cStringNetObject::cStringNetObject(const char* name) : QObject(nullptr), cNetObject(name, 1, false, false)
{
}

cStringNetObject::~cStringNetObject()
{
    UnregisterNetworkObject();
}

void cStringNetObject::FillMessage(cJXNetMessage& message, const QString& text)
{
    QByteArray bytes = text.toLatin1();
    if (bytes.size() > kMaximumTextBytes)
        bytes.truncate(kMaximumTextBytes);
    message.SetLength(UWORD(bytes.size() + 1));
    for (int i = 0; i < bytes.size(); ++i)
        message.SetUBYTE(UBYTE(bytes[i]), UWORD(i));
    message.SetUBYTE(0, UWORD(bytes.size()));
}

void cStringNetObject::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != M_STRING)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Our own change, posted from the GUI thread: only the dispatch thread walks the
    // subscriber lists.
    if (message.mConnectionId == 0 && message.mSource == mHandle && mHandle != INVALID_HANDLE)
    {
        SendToInformList(message);
        return;
    }
    // Up to the zero byte, or the whole payload when the sender left it out.
    int length = 0;
    while (length < message.mLength && message.GetUBYTE(UWORD(length)) != 0)
        ++length;
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char(message.GetUBYTE(UWORD(i)));
    const QString text = QString::fromLatin1(bytes);
    {
        QMutexLocker lock(&mMutex);
        if (text == mString)
            return;
        mString = text;
    }
    emit StringChanged(text);
}

void cStringNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != M_STRING)
    {
        LogError(JX_HERE, "Method undefined at this level");
        return;
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    mReplyMessage.mSource = mHandle;
    FillMessage(mReplyMessage, GetValue());
    Send(mReplyMessage);
}

void cStringNetObject::SetValue(const QString& text)
{
    {
        QMutexLocker lock(&mMutex);
        if (text == mString)
            return;
        mString = text;
    }
    cJXNetMessage message;
    FillMessage(message, text);
    message.mMethod = M_STRING;
    message.mConnectionId = 0;
    message.mDestination = mHandle;
    message.mSource = mHandle;
    Send(message);
}

QString cStringNetObject::GetValue() const
{
    QMutexLocker lock(&mMutex);
    return mString;
}
