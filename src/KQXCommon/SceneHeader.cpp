#include "KQXCommon/SceneHeader.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

#include <QIODevice>
#include <cstring>

namespace
{
// Message layout: each text with its terminator, then the cross-fade and the four flags.
constexpr UWORD kNameOffset = 0;
constexpr UWORD kDescriptionOffset = cSceneHeader::NAME_SIZE + 1;
constexpr UWORD kCrossFadeOffset = kDescriptionOffset + cSceneHeader::DESCRIPTION_SIZE + 1;
constexpr UWORD kFlagsOffset = kCrossFadeOffset + 2;

// Stream record layout: each text without a terminator, the cross-fade, the flags, ";".
constexpr int kStreamCrossFadeOffset = cSceneHeader::NAME_SIZE + cSceneHeader::DESCRIPTION_SIZE;
constexpr int kStreamFlagsOffset = kStreamCrossFadeOffset + 2;
constexpr int kStreamSentinelOffset = kStreamFlagsOffset + 4;
static_assert(kStreamSentinelOffset + 1 == cSceneHeader::STREAM_RECORD_SIZE, "scene header record size");
static_assert(kFlagsOffset + 4 == cSceneHeader::MESSAGE_SIZE, "scene header message size");
} // namespace

cSceneHeader::cSceneHeader()
{
    Clear();
}

void cSceneHeader::Clear()
{
    mName.clear();
    mDescription.clear();
    mCrossFadeTime = 0;
    mLocked = false;
    mStored = false;
    mRecallFilter = false;
    mEmbeddedRecall = false;
}

bool cSceneHeader::operator==(const cSceneHeader& other) const
{
    return mName == other.mName && mDescription == other.mDescription && mCrossFadeTime == other.mCrossFadeTime
        && mLocked == other.mLocked && mStored == other.mStored && mRecallFilter == other.mRecallFilter
        && mEmbeddedRecall == other.mEmbeddedRecall;
}

QByteArray cSceneHeader::ToFieldText(const QString& text, int fieldSize)
{
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= fieldSize)
        return bytes;
    // Every character takes at least one byte, so no more than fieldSize of them can fit.
    int characters = qMin(text.size(), fieldSize);
    while (characters > 0)
    {
        if (text.at(characters - 1).isHighSurrogate())
            --characters; // never split a surrogate pair
        bytes = text.left(characters).toLocal8Bit();
        if (bytes.size() <= fieldSize)
            return bytes;
        --characters;
    }
    return QByteArray();
}

QString cSceneHeader::FromFieldText(const char* field, int fieldSize)
{
    const void* end = std::memchr(field, 0, static_cast<size_t>(fieldSize));
    const int length = end != nullptr ? static_cast<int>(static_cast<const char*>(end) - field) : fieldSize;
    return QString::fromLocal8Bit(field, length);
}

QString cSceneHeader::FitText(const QString& text, int fieldSize)
{
    if (text.size() <= fieldSize && text.toLocal8Bit().size() <= fieldSize)
        return text;
    return QString::fromLocal8Bit(ToFieldText(text, fieldSize));
}

void cSceneHeader::PackJXNetMessage(cJXNetMessage& message) const
{
    message.SetLength(MESSAGE_SIZE);
    // Bytes after a terminator carry nothing; they are cleared rather than left as found.
    std::memset(message.GetPointer(0), 0, MESSAGE_SIZE);
    const QByteArray name = ToFieldText(mName, NAME_SIZE);
    const QByteArray description = ToFieldText(mDescription, DESCRIPTION_SIZE);
    std::memcpy(message.GetPointer(kNameOffset), name.constData(), static_cast<size_t>(name.size()));
    std::memcpy(message.GetPointer(kDescriptionOffset), description.constData(),
                static_cast<size_t>(description.size()));
    message.SetUWORD(mCrossFadeTime, kCrossFadeOffset);
    message.SetUBYTE(BoolToUBYTE(mLocked), kFlagsOffset);
    message.SetUBYTE(BoolToUBYTE(mStored), kFlagsOffset + 1);
    message.SetUBYTE(BoolToUBYTE(mRecallFilter), kFlagsOffset + 2);
    message.SetUBYTE(BoolToUBYTE(mEmbeddedRecall), kFlagsOffset + 3);
}

bool cSceneHeader::UnpackJXNetMessage(const cJXNetMessage& message)
{
    if (message.mLength < MESSAGE_SIZE)
    {
        LogError(JX_HERE, "Short scene header message: %d bytes", message.mLength);
        return false;
    }
    // A text without its terminator is taken up to the end of its field.
    mName = FromFieldText(reinterpret_cast<const char*>(message.GetPointer(kNameOffset)), NAME_SIZE);
    mDescription =
        FromFieldText(reinterpret_cast<const char*>(message.GetPointer(kDescriptionOffset)), DESCRIPTION_SIZE);
    mCrossFadeTime = message.GetUWORD(kCrossFadeOffset);
    mLocked = UBYTEToBool(message.GetUBYTE(kFlagsOffset));
    mStored = UBYTEToBool(message.GetUBYTE(kFlagsOffset + 1));
    mRecallFilter = UBYTEToBool(message.GetUBYTE(kFlagsOffset + 2));
    mEmbeddedRecall = UBYTEToBool(message.GetUBYTE(kFlagsOffset + 3));
    return true;
}

bool cSceneHeader::Write(QIODevice& device) const
{
    QByteArray record(1 + STREAM_RECORD_SIZE, '\0');
    char* bytes = record.data();
    bytes[0] = static_cast<char>(STREAM_VERSION);
    char* fields = bytes + 1;
    const QByteArray name = ToFieldText(mName, NAME_SIZE);
    const QByteArray description = ToFieldText(mDescription, DESCRIPTION_SIZE);
    std::memcpy(fields, name.constData(), static_cast<size_t>(name.size()));
    std::memcpy(fields + NAME_SIZE, description.constData(), static_cast<size_t>(description.size()));
    fields[kStreamCrossFadeOffset] = static_cast<char>(mCrossFadeTime >> 8);
    fields[kStreamCrossFadeOffset + 1] = static_cast<char>(mCrossFadeTime & 0xFF);
    fields[kStreamFlagsOffset] = static_cast<char>(BoolToUBYTE(mLocked));
    fields[kStreamFlagsOffset + 1] = static_cast<char>(BoolToUBYTE(mStored));
    fields[kStreamFlagsOffset + 2] = static_cast<char>(BoolToUBYTE(mRecallFilter));
    fields[kStreamFlagsOffset + 3] = static_cast<char>(BoolToUBYTE(mEmbeddedRecall));
    fields[kStreamSentinelOffset] = STREAM_SENTINEL;
    return device.write(record) == record.size();
}

bool cSceneHeader::Read(QIODevice& device)
{
    char version = 0;
    if (device.read(&version, 1) != 1 || static_cast<UBYTE>(version) != STREAM_VERSION)
    {
        LogError(JX_HERE, "Invalid Scene Header Version: %d", static_cast<UBYTE>(version));
        return false;
    }
    const QByteArray record = device.read(STREAM_RECORD_SIZE);
    if (record.size() < STREAM_RECORD_SIZE)
    {
        LogError(JX_HERE, "Truncated SceneHeader Required %d Actual %d", STREAM_RECORD_SIZE, record.size());
        return false;
    }
    const char* fields = record.constData();
    mName = FromFieldText(fields, NAME_SIZE);
    mDescription = FromFieldText(fields + NAME_SIZE, DESCRIPTION_SIZE);
    mCrossFadeTime = static_cast<UWORD>((static_cast<UBYTE>(fields[kStreamCrossFadeOffset]) << 8)
                                        | static_cast<UBYTE>(fields[kStreamCrossFadeOffset + 1]));
    mLocked = UBYTEToBool(static_cast<UBYTE>(fields[kStreamFlagsOffset]));
    mStored = UBYTEToBool(static_cast<UBYTE>(fields[kStreamFlagsOffset + 1]));
    mRecallFilter = UBYTEToBool(static_cast<UBYTE>(fields[kStreamFlagsOffset + 2]));
    mEmbeddedRecall = UBYTEToBool(static_cast<UBYTE>(fields[kStreamFlagsOffset + 3]));
    const char sentinel = fields[kStreamSentinelOffset];
    if (sentinel != STREAM_SENTINEL)
    {
        LogError(JX_HERE, "Unexpected SceneHeader Data sentinel: %d", static_cast<UBYTE>(sentinel));
        return false;
    }
    return true;
}

QIODevice& operator<<(QIODevice& device, const cSceneHeader& header)
{
    header.Write(device);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSceneHeader& header)
{
    header.Read(device);
    return device;
}
