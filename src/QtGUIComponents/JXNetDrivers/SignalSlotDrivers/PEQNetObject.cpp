#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQNetObject.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

#include <QMutexLocker>

namespace
{
constexpr UWORD M_FULLY_BYPASSED = PARAMETER_BASE;
constexpr int kParametersPerBand = 8;

// The band count is carried in a byte: more bands would overrun the parameter blocks.
UBYTE LimitBands(int bands)
{
    if (bands < 0 || bands > 255)
    {
        LogError(JX_HERE, "Number of bands %d out of range", bands);
        return bands < 0 ? 0 : 255;
    }
    return UBYTE(bands);
}

UWORD ParameterCount(int bands)
{
    return UWORD(kParametersPerBand * LimitBands(bands) + 1);
}

// The band of a method in the block starting at base, or -1.
int BandIn(UWORD method, UWORD base, UBYTE bands)
{
    if (method < base || method >= base + bands)
        return -1;
    return method - base;
}
} // namespace

cPEQNetObject::cPEQNetObject(QObject* parent, const char* name, int bands)
    : cPEQDriverInterface(parent)
    , cNetObject(name, ParameterCount(bands), false, false)
    , mNumberOfBands(LimitBands(bands))
    , mGainBase(UWORD(PARAMETER_BASE + 1))
    , mFreqBase(UWORD(mGainBase + mNumberOfBands))
    , mWidthBase(UWORD(mFreqBase + mNumberOfBands))
    , mTypeBase(UWORD(mWidthBase + mNumberOfBands))
    , mConstQBase(UWORD(mTypeBase + mNumberOfBands))
    , mFreqRangeBase(UWORD(mConstQBase + mNumberOfBands))
    , mQRangeBase(UWORD(mFreqRangeBase + mNumberOfBands))
    , mBypassBase(UWORD(mQRangeBase + mNumberOfBands))
    , mGain(mNumberOfBands, 0)
    , mFreq(mNumberOfBands, 0)
    , mWidth(mNumberOfBands, 0)
    , mType(mNumberOfBands, 0)
    , mFreqMin(mNumberOfBands, 0)
    , mFreqMax(mNumberOfBands, 0)
    , mBypassed(mNumberOfBands, 0)
{
}

cPEQNetObject::~cPEQNetObject()
{
    UnregisterNetworkObject();
}

bool cPEQNetObject::CheckBand(uint BandIndex) const
{
    if (BandIndex < mNumberOfBands)
        return true;
    LogError(JX_HERE, "Band index out of range");
    return false;
}

GAIN cPEQNetObject::GetGain(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return 0;
    QMutexLocker lock(&mMutex);
    return mGain[BandIndex];
}

UWORD cPEQNetObject::GetFreq(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return 0;
    QMutexLocker lock(&mMutex);
    return mFreq[BandIndex];
}

UWORD cPEQNetObject::GetWidth(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return 0;
    QMutexLocker lock(&mMutex);
    return mWidth[BandIndex];
}

UWORD cPEQNetObject::GetFreqMin(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return 0;
    QMutexLocker lock(&mMutex);
    return mFreqMin[BandIndex];
}

UWORD cPEQNetObject::GetFreqMax(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return 0;
    QMutexLocker lock(&mMutex);
    return mFreqMax[BandIndex];
}

UBYTE cPEQNetObject::GetType(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return 0;
    QMutexLocker lock(&mMutex);
    return mType[BandIndex];
}

bool cPEQNetObject::IsBypassed(uint BandIndex) const
{
    if (!CheckBand(BandIndex))
        return false;
    QMutexLocker lock(&mMutex);
    return mBypassed[BandIndex] != 0;
}

bool cPEQNetObject::IsFullyBypassed() const
{
    QMutexLocker lock(&mMutex);
    return mFullyBypassed != 0;
}

void cPEQNetObject::FillParameter(cJXNetMessage& message, UWORD method) const
{
    int band = -1;
    if (method == M_FULLY_BYPASSED)
    {
        message.SetLength(1);
        message.SetUBYTE(mFullyBypassed, 0);
    }
    else if ((band = BandIn(method, mGainBase, mNumberOfBands)) >= 0)
    {
        message.SetLength(2);
        message.SetUWORD(SWORDToUWORD(mGain[band]), 0);
    }
    else if ((band = BandIn(method, mFreqBase, mNumberOfBands)) >= 0)
    {
        message.SetLength(2);
        message.SetUWORD(mFreq[band], 0);
    }
    else if ((band = BandIn(method, mWidthBase, mNumberOfBands)) >= 0)
    {
        message.SetLength(2);
        message.SetUWORD(mWidth[band], 0);
    }
    else if ((band = BandIn(method, mTypeBase, mNumberOfBands)) >= 0)
    {
        message.SetLength(1);
        message.SetUBYTE(mType[band], 0);
    }
    else if ((band = BandIn(method, mFreqRangeBase, mNumberOfBands)) >= 0)
    {
        message.SetLength(4);
        message.SetUWORD(mFreqMin[band], 0);
        message.SetUWORD(mFreqMax[band], 2);
    }
    else if ((band = BandIn(method, mBypassBase, mNumberOfBands)) >= 0)
    {
        message.SetLength(1);
        message.SetUBYTE(mBypassed[band], 0);
    }
    else
    {
        message.SetLength(0);
    }
    message.mMethod = method;
}

void cPEQNetObject::SendOwnChange(UWORD method)
{
    cJXNetMessage message;
    {
        QMutexLocker lock(&mMutex);
        FillParameter(message, method);
    }
    // Only the dispatch thread walks the subscriber lists: the message comes back to us there.
    message.mConnectionId = 0;
    message.mDestination = mHandle;
    message.mSource = mHandle;
    Send(message);
}

void cPEQNetObject::SetBandGain(uint BandIndex, GAIN Gain)
{
    if (!CheckBand(BandIndex))
        return;
    {
        QMutexLocker lock(&mMutex);
        mGain[BandIndex] = Gain;
    }
    SendOwnChange(UWORD(mGainBase + BandIndex));
}

void cPEQNetObject::SetBandFreq(uint BandIndex, UWORD Freq)
{
    if (!CheckBand(BandIndex))
        return;
    {
        QMutexLocker lock(&mMutex);
        mFreq[BandIndex] = Freq;
    }
    SendOwnChange(UWORD(mFreqBase + BandIndex));
}

void cPEQNetObject::SetBandWidth(uint BandIndex, UWORD Width)
{
    if (!CheckBand(BandIndex))
        return;
    {
        QMutexLocker lock(&mMutex);
        mWidth[BandIndex] = Width;
    }
    SendOwnChange(UWORD(mWidthBase + BandIndex));
}

void cPEQNetObject::SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    if (!CheckBand(BandIndex))
        return;
    {
        QMutexLocker lock(&mMutex);
        mFreqMin[BandIndex] = FreqMin;
        mFreqMax[BandIndex] = FreqMax;
    }
    SendOwnChange(UWORD(mFreqRangeBase + BandIndex));
}

void cPEQNetObject::SetBandType(uint BandIndex, UBYTE Type)
{
    if (!CheckBand(BandIndex))
        return;
    {
        QMutexLocker lock(&mMutex);
        mType[BandIndex] = Type;
    }
    SendOwnChange(UWORD(mTypeBase + BandIndex));
}

void cPEQNetObject::SetBandBypassed(uint BandIndex, bool Bypass)
{
    if (!CheckBand(BandIndex))
        return;
    {
        QMutexLocker lock(&mMutex);
        mBypassed[BandIndex] = BoolToUBYTE(Bypass);
    }
    SendOwnChange(UWORD(mBypassBase + BandIndex));
}

void cPEQNetObject::SetFullyBypassed(bool Bypass)
{
    {
        QMutexLocker lock(&mMutex);
        mFullyBypassed = BoolToUBYTE(Bypass);
    }
    SendOwnChange(M_FULLY_BYPASSED);
}

void cPEQNetObject::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + GetNumberOfParameters())
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Our own change, posted from the GUI thread: pass it on, it is no news to us.
    if (message.mConnectionId == 0 && message.mSource == mHandle && mHandle != INVALID_HANDLE)
    {
        SendToInformList(message);
        return;
    }

    int band = -1;
    if (method == M_FULLY_BYPASSED)
    {
        if (message.mLength < 1)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const bool bypass = message.GetUBYTE(0) != 0;
        {
            QMutexLocker lock(&mMutex);
            mFullyBypassed = BoolToUBYTE(bypass);
        }
        emit FullyBypassedChanged(bypass);
    }
    else if ((band = BandIn(method, mGainBase, mNumberOfBands)) >= 0)
    {
        if (message.mLength < 2)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const GAIN gain = UWORDToSWORD(message.GetUWORD(0));
        {
            QMutexLocker lock(&mMutex);
            mGain[band] = gain;
        }
        emit GainChanged(uint(band), gain);
    }
    else if ((band = BandIn(method, mFreqBase, mNumberOfBands)) >= 0)
    {
        if (message.mLength < 2)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const UWORD freq = message.GetUWORD(0);
        {
            QMutexLocker lock(&mMutex);
            mFreq[band] = freq;
        }
        emit FreqChanged(uint(band), freq);
    }
    else if ((band = BandIn(method, mWidthBase, mNumberOfBands)) >= 0)
    {
        if (message.mLength < 2)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const UWORD width = message.GetUWORD(0);
        {
            QMutexLocker lock(&mMutex);
            mWidth[band] = width;
        }
        emit WidthChanged(uint(band), width);
    }
    else if ((band = BandIn(method, mTypeBase, mNumberOfBands)) >= 0)
    {
        if (message.mLength < 1)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const UBYTE type = message.GetUBYTE(0);
        {
            QMutexLocker lock(&mMutex);
            mType[band] = type;
        }
        emit TypeChanged(uint(band), type);
    }
    else if (BandIn(method, mConstQBase, mNumberOfBands) >= 0)
    {
        LogError(JX_HERE, "EQ Graph Driver ConstQ. Handling NYI");
    }
    else if ((band = BandIn(method, mFreqRangeBase, mNumberOfBands)) >= 0)
    {
        if (message.mLength < 4)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const UWORD freqMin = message.GetUWORD(0);
        const UWORD freqMax = message.GetUWORD(2);
        {
            QMutexLocker lock(&mMutex);
            mFreqMin[band] = freqMin;
            mFreqMax[band] = freqMax;
        }
        emit FreqRangeChanged(uint(band), freqMin, freqMax);
    }
    else if (BandIn(method, mQRangeBase, mNumberOfBands) >= 0)
    {
        LogError(JX_HERE, "EQ Graph Driver QRanges. Handling NYI");
    }
    else if ((band = BandIn(method, mBypassBase, mNumberOfBands)) >= 0)
    {
        if (message.mLength < 1)
            return LogError(JX_HERE, "Short message for parameter %u", method);
        const bool bypass = UBYTEToBool(message.GetUBYTE(0));
        {
            QMutexLocker lock(&mMutex);
            mBypassed[band] = BoolToUBYTE(bypass);
        }
        emit BypassChanged(uint(band), bypass);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cPEQNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + GetNumberOfParameters() ||
        BandIn(sourceMethod, mConstQBase, mNumberOfBands) >= 0 || BandIn(sourceMethod, mQRangeBase, mNumberOfBands) >= 0)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        FillParameter(mReplyMessage, sourceMethod);
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    mReplyMessage.mSource = mHandle;
    Send(mReplyMessage);
}

void cPEQNetObject::QueueLink(const char* sourcePath, UWORD sourceParameter, UWORD ownParameter, bool remove,
                              bool bidirectional) const
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
    {
        LogError(JX_HERE, "No system builder for the link %s -> %s", sourcePath ? sourcePath : "", GetObjectName());
        return;
    }
    sParameterLinkingCommand command(sourcePath, sourceParameter, GetObjectName(), ownParameter, bidirectional,
                                     remove, true);
    command.mSync = 255;
    command.mRemove = remove ? 255 : 0;
    builder->AddLinkCommandToList(command, bidirectional);
}

void cPEQNetObject::LinkFullyBypassed(const char* sourcePath, UWORD sourceParameter, bool remove)
{
    QueueLink(sourcePath, sourceParameter, M_FULLY_BYPASSED, remove, true);
}

void cPEQNetObject::LinkBand(UBYTE band, const char* sourcePath, UWORD bypassParameter, UWORD rangeParameter,
                             UWORD freqParameter, UWORD widthParameter, UWORD gainParameter, UWORD typeParameter,
                             bool remove, UBYTE defaultBypass, UWORD defaultFreqMin, UWORD defaultFreqMax,
                             UWORD defaultFreq, UWORD defaultWidth, GAIN defaultGain, UBYTE defaultType)
{
    if (!CheckBand(band))
        return;
    // Stores a default and reports whether it changed anything.
    auto takeDefault = [this](auto& stored, auto value) {
        QMutexLocker lock(&mMutex);
        if (stored == value)
            return false;
        stored = value;
        return true;
    };

    if (bypassParameter != 0)
        QueueLink(sourcePath, bypassParameter, UWORD(mBypassBase + band), remove, true);
    else if (takeDefault(mBypassed[band], BoolToUBYTE(defaultBypass != 0)))
        emit BypassChanged(band, defaultBypass != 0);

    if (rangeParameter != 0)
    {
        QueueLink(sourcePath, rangeParameter, UWORD(mFreqRangeBase + band), remove, false);
    }
    else
    {
        const bool minChanged = takeDefault(mFreqMin[band], defaultFreqMin);
        const bool maxChanged = takeDefault(mFreqMax[band], defaultFreqMax);
        if (minChanged || maxChanged)
            emit FreqRangeChanged(band, defaultFreqMin, defaultFreqMax);
    }

    if (freqParameter != 0)
        QueueLink(sourcePath, freqParameter, UWORD(mFreqBase + band), remove, true);
    else if (takeDefault(mFreq[band], defaultFreq))
        emit FreqChanged(band, defaultFreq);

    if (widthParameter != 0)
        QueueLink(sourcePath, widthParameter, UWORD(mWidthBase + band), remove, true);
    else if (takeDefault(mWidth[band], defaultWidth))
        emit WidthChanged(band, defaultWidth);

    if (gainParameter != 0)
        QueueLink(sourcePath, gainParameter, UWORD(mGainBase + band), remove, true);
    else if (takeDefault(mGain[band], defaultGain))
        emit GainChanged(band, defaultGain);

    if (typeParameter != 0)
        QueueLink(sourcePath, typeParameter, UWORD(mTypeBase + band), remove, false);
    else if (takeDefault(mType[band], defaultType))
        emit TypeChanged(band, defaultType);
}
