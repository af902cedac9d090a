#include "KQXCommon/SceneHeader.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

#include <QIODevice>
#include <cstring>

namespace
{
// Both forms hold the same fields: the name, the description, the cross-fade and the four
// flags. The message gives each text one byte more, for its terminator; the stream record
// ends in the sentinel ";".
struct sFieldLayout
{
    int mDescription;
    int mCrossFade;
    constexpr int Flags() const { return mCrossFade + 2; }
};
constexpr sFieldLayout kMessageLayout = {cSceneHeader::NAME_SIZE + 1,
                                         cSceneHeader::NAME_SIZE + 1 + cSceneHeader::DESCRIPTION_SIZE + 1};
constexpr sFieldLayout kStreamLayout = {cSceneHeader::NAME_SIZE,
                                        cSceneHeader::NAME_SIZE + cSceneHeader::DESCRIPTION_SIZE};
constexpr int kStreamSentinelOffset = kStreamLayout.Flags() + 4;
static_assert(kStreamSentinelOffset + 1 == cSceneHeader::STREAM_RECORD_SIZE, "scene header record size");
static_assert(kMessageLayout.Flags() + 4 == cSceneHeader::MESSAGE_SIZE, "scene header message size");

// The text as 8-bit bytes, cut at a character boundary to at most fieldSize bytes.
QByteArray ToFieldText(const QString& text, int fieldSize)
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

// The text of a field: its bytes up to the first zero byte, or all of them.
QString FromFieldText(const UBYTE* field, int fieldSize)
{
    const void* end = std::memchr(field, 0, static_cast<size_t>(fieldSize));
    const int length = end != nullptr ? static_cast<int>(static_cast<const UBYTE*>(end) - field) : fieldSize;
    return QString::fromLocal8Bit(reinterpret_cast<const char*>(field), length);
}

// Writes the fields into bytes that are all zero, so that whatever follows a text in its
// field stays zero.
void PackFields(const cSceneHeader& header, UBYTE* bytes, const sFieldLayout& at)
{
    const QByteArray name = ToFieldText(header.mName, cSceneHeader::NAME_SIZE);
    const QByteArray description = ToFieldText(header.mDescription, cSceneHeader::DESCRIPTION_SIZE);
    std::memcpy(bytes, name.constData(), static_cast<size_t>(name.size()));
    std::memcpy(bytes + at.mDescription, description.constData(), static_cast<size_t>(description.size()));
    bytes[at.mCrossFade] = static_cast<UBYTE>(header.mCrossFadeTime >> 8);
    bytes[at.mCrossFade + 1] = static_cast<UBYTE>(header.mCrossFadeTime & 0xFF);
    UBYTE* flags = bytes + at.Flags();
    flags[0] = BoolToUBYTE(header.mLocked);
    flags[1] = BoolToUBYTE(header.mStored);
    flags[2] = BoolToUBYTE(header.mRecallFilter);
    flags[3] = BoolToUBYTE(header.mEmbeddedRecall);
}

// A text without its terminator is taken up to the end of its field.
void UnpackFields(cSceneHeader& header, const UBYTE* bytes, const sFieldLayout& at)
{
    header.mName = FromFieldText(bytes, cSceneHeader::NAME_SIZE);
    header.mDescription = FromFieldText(bytes + at.mDescription, cSceneHeader::DESCRIPTION_SIZE);
    header.mCrossFadeTime = static_cast<UWORD>((bytes[at.mCrossFade] << 8) | bytes[at.mCrossFade + 1]);
    const UBYTE* flags = bytes + at.Flags();
    header.mLocked = UBYTEToBool(flags[0]);
    header.mStored = UBYTEToBool(flags[1]);
    header.mRecallFilter = UBYTEToBool(flags[2]);
    header.mEmbeddedRecall = UBYTEToBool(flags[3]);
}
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
    PackFields(*this, message.GetPointer(0), kMessageLayout);
}

bool cSceneHeader::UnpackJXNetMessage(const cJXNetMessage& message)
{
    if (message.mLength < MESSAGE_SIZE)
    {
        LogError(JX_HERE, "Short scene header message: %d bytes", message.mLength);
        return false;
    }
    UnpackFields(*this, message.GetPointer(0), kMessageLayout);
    return true;
}

bool cSceneHeader::Write(QIODevice& device) const
{
    QByteArray record(1 + STREAM_RECORD_SIZE, '\0');
    record[0] = static_cast<char>(STREAM_VERSION);
    UBYTE* fields = reinterpret_cast<UBYTE*>(record.data()) + 1;
    PackFields(*this, fields, kStreamLayout);
    record[1 + kStreamSentinelOffset] = static_cast<char>(STREAM_SENTINEL);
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
    const UBYTE* fields = reinterpret_cast<const UBYTE*>(record.constData());
    UnpackFields(*this, fields, kStreamLayout);
    const UBYTE sentinel = fields[kStreamSentinelOffset];
    if (sentinel != STREAM_SENTINEL)
    {
        LogError(JX_HERE, "Unexpected SceneHeader Data sentinel: %d", sentinel);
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
