#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FlagStream.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>

namespace
{
using cFilter = cSurfaceSceneSafesOrRecallFilter;

// Payload length of each stream version, sentinel included; index 0 is no version.
constexpr int kPayloadLength[cFilter::STREAM_VERSION + 1] = {0, 96, 104, 106, 140, 172, 177, 433, 449, 577};

template <class F, class B>
void VisitArray(B& array, F& f)
{
    VisitFlagBytes(&array, &array + 1, f);
}

// Bytes 0..7, the soft keys, the MIDI strips and the local and Varlin preamps: the same in
// the message and the stream.
template <class B, class F>
void VisitLeadingFlags(B& block, F& f)
{
    VisitArray(block.mGlobal, f);
    VisitArray(block.mSoftKeys, f);
    VisitArray(block.mMIDIStrips, f);
    VisitArray(block.mLocalInputPreamps, f);
    VisitArray(block.mVarlinPreamps, f);
}

// The message carries each page's right section first, the stream its left one.
template <class R, class F>
void VisitSoftRotaryPairs(R& rotaries, F& f, bool rightFirst)
{
    for (int p = 0; p < 3; ++p)
    {
        f(rightFirst ? rotaries.mRightPages[p] : rotaries.mLeftPages[p]);
        f(rightFirst ? rotaries.mLeftPages[p] : rotaries.mRightPages[p]);
    }
}

template <class B, class F>
void VisitMessageFlags(B& block, F& f)
{
    VisitLeadingFlags(block, f);
    VisitArray(block.mIOPortPreamps, f);
    VisitArray(block.mRemoteControllers, f);
    VisitSoftRotaryPairs(block.mSoftRotaries, f, true);
    VisitArray(block.mGPIOUnits, f);
}

template <class B, class F>
void VisitStreamFlags(B& block, F& f)
{
    VisitLeadingFlags(block, f);
    VisitArray(block.mRemoteControllers, f);
    VisitSoftRotaryPairs(block.mSoftRotaries, f, false);
    VisitArray(block.mIOPortPreamps, f);
    VisitArray(block.mGPIOUnits, f);
}

bool CheckMessageLength(const cJXNetMessage& message, int offset)
{
    if (offset >= 0 && message.mLength >= offset + cFilter::MESSAGE_SIZE)
        return true;
    LogError(JX_HERE, "Short surface scene safes message: %d bytes from offset %d, %d needed", message.mLength, offset,
             cFilter::MESSAGE_SIZE);
    return false;
}

// Decodes a payload of version V into a clear block. Versions before 6 carried one flag for
// all six soft-rotary pages.
void DecodePayload(int v, sFlagReader& in, cFilter& t)
{
    sSurfaceGlobalSafes& g = t.mGlobal;
    if (v >= 3)
        VisitArray(g.mIOPortSetup, in);
    VisitArray(g.mStripAssigns, in);
    in(g.mSurfaceIllumination);
    if (v <= 5)
    {
        const UBYTE rotaries = in.Next();
        std::fill(t.mSoftRotaries.mLeftPages, t.mSoftRotaries.mLeftPages + 3, rotaries);
        std::fill(t.mSoftRotaries.mRightPages, t.mSoftRotaries.mRightPages + 3, rotaries);
    }
    if (v >= 4)
    {
        in(g.mOutputPolarity);
        in(g.mSourceSelectors);
    }
    VisitArray(t.mSoftKeys, in);
    VisitArray(t.mMIDIStrips, in);
    if (v >= 2)
        VisitArray(t.mLocalInputPreamps, in);
    if (v >= 4)
        VisitArray(t.mVarlinPreamps, in);
    if (v >= 5)
    {
        VisitArray(t.mRemoteControllers.mRC6, in);
        VisitArray(t.mRemoteControllers.mRC8, in);
    }
    if (v >= 8)
        VisitArray(t.mRemoteControllers.mRC1, in);
    if (v >= 6)
        VisitSoftRotaryPairs(t.mSoftRotaries, in, false);
    if (v >= 7)
        VisitArray(t.mIOPortPreamps, in);
    if (v >= 9)
        VisitArray(t.mGPIOUnits, in);
}
} // namespace

cSurfaceSceneSafesOrRecallFilter::cSurfaceSceneSafesOrRecallFilter()
{
    Clear();
}

bool cSurfaceSceneSafesOrRecallFilter::AddToJXNetMessage(cJXNetMessage& message, int& offset) const
{
    if (!CheckMessageLength(message, offset))
        return false;
    sFlagWriter out{message.GetPointer(static_cast<UWORD>(offset))};
    VisitMessageFlags(*this, out);
    offset += MESSAGE_SIZE;
    return true;
}

bool cSurfaceSceneSafesOrRecallFilter::GetFromJXNetMessage(const cJXNetMessage& message, int& offset)
{
    if (!CheckMessageLength(message, offset))
        return false;
    sFlagReader in{message.GetPointer(static_cast<UWORD>(offset))};
    VisitMessageFlags(*this, in);
    offset += MESSAGE_SIZE;
    return true;
}

bool cSurfaceSceneSafesOrRecallFilter::Write(QIODevice& device) const
{
    const int length = kPayloadLength[STREAM_VERSION];
    QByteArray payload(length, '\0');
    sFlagWriter out{reinterpret_cast<UBYTE*>(payload.data())};
    VisitStreamFlags(*this, out);
    *out.mOut = STREAM_SENTINEL;
    const char version = static_cast<char>(STREAM_VERSION);
    const bool versionWritten = device.write(&version, 1) == 1;
    return device.write(payload) == length && versionWritten;
}

bool cSurfaceSceneSafesOrRecallFilter::Read(QIODevice& device)
{
    const int v = ReadFlagStreamVersion(device, STREAM_VERSION, "Surface");
    QByteArray payload;
    if (v == 0 || !ReadFlagPayload(device, kPayloadLength[v], payload))
        return false;
    cSurfaceSceneSafesOrRecallFilter decoded;
    sFlagReader in{reinterpret_cast<const UBYTE*>(payload.constData())};
    DecodePayload(v, in, decoded);
    *this = decoded;
    return IsFlagPayloadComplete(payload, in.mPosition, STREAM_SENTINEL, "Surface");
}

QIODevice& operator<<(QIODevice& device, const cSurfaceSceneSafesOrRecallFilter& block)
{
    block.Write(device);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSurfaceSceneSafesOrRecallFilter& block)
{
    block.Read(device);
    return device;
}
