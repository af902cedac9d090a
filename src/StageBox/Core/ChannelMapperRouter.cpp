#include "StageBox/Core/ChannelMapper.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/StageBox/VarlinStatusManager.h"

namespace
{
// The router's sink ranges, laid end to end in this order to give the channel-map indices.
struct sPortRange
{
    UBYTE mPort;
    UWORD mBase;
    UWORD mSinks;
    UBYTE mStride;
};

constexpr sPortRange kPortRanges[] = {
    {cChannelMapper::PORT_LOCAL, 0x000, 34, 1},
    {cChannelMapper::PORT_AUXILIARY, 0x000, 4, 1},
    {cChannelMapper::PORT_INPUT_PROCESSING, 0x000, 1024, 1},
    {cChannelMapper::PORT_MIXER, 0x000, 512, 1},
    {cChannelMapper::PORT_MIXER, 0x200, 4, 4},
    {cChannelMapper::PORT_MIXER, 0x210, 32, 4},
    {cChannelMapper::PORT_MIXER, 0x290, 4, 4},
    {cChannelMapper::PORT_MIXER, 0x2A0, 256, 1},
    {cChannelMapper::PORT_MIXER, 0x3A0, 4, 4},
    {cChannelMapper::PORT_MIXER, 0x3B0, 4, 4},
    {cChannelMapper::PORT_MIX_PROCESSING, 0x000, 384, 1},
    {cChannelMapper::PORT_DELAY, 0x000, 256, 1},
    {cChannelMapper::PORT_IO_1, 0x000, 128, 1},
    {cChannelMapper::PORT_IO_2, 0x000, 128, 1},
    {cChannelMapper::PORT_IO_3, 0x000, 128, 1},
    {cChannelMapper::PORT_MAIN_VEXALINK, 0x000, 306, 1},
    {cChannelMapper::PORT_VEXOR, 0x000, 192, 1},
    {cChannelMapper::PORT_FX, 0x000, 32, 1},
    {cChannelMapper::PORT_EXPANDER, 0x000, 192, 1},
    {cChannelMapper::PORT_MONITOR, 0x000, 9, 1},
};

constexpr UWORD kMonitorSinkOffsets[] = {16, 17, 18, 19, 24, 25, 26, 27, 28};

// The monitor port's sinks by channel-map offset.
constexpr UWORD kPAFLBusSinks[] = {0, 1, 4, 5};

constexpr UBYTE kInputChannels = 128;
constexpr UBYTE kMixChannels = 64;
constexpr ULONG kPAFLSourceType = 19;
constexpr ULONG kFXSendSourceType = 29;

UWORD SinkOffset(const sPortRange& range, UWORD i)
{
    if (range.mPort == cChannelMapper::PORT_FX)
        return static_cast<UWORD>((i & 1) + 8 * (i >> 1));
    if (range.mPort == cChannelMapper::PORT_MONITOR)
        return kMonitorSinkOffsets[i];
    return static_cast<UWORD>(i * range.mStride);
}

UWORD PortElements(UBYTE port)
{
    switch (port)
    {
    case cChannelMapper::PORT_MIXER: return 64;
    case cChannelMapper::PORT_INPUT_PROCESSING: return 1920;
    case cChannelMapper::PORT_MIX_PROCESSING: return 832;
    case cChannelMapper::PORT_DELAY: return 256;
    case cChannelMapper::PORT_FX: return 132;
    case cChannelMapper::PORT_VEXOR: return 512;
    case cChannelMapper::PORT_MONITOR: return 16;
    default: return 0;
    }
}
} // namespace

void cChannelMapper::BuildChannelMap()
{
    UWORD index = 0;
    for (const sPortRange& range : kPortRanges)
    {
        for (UWORD i = 0; i < range.mSinks; ++i)
        {
            if (index >= CHANNEL_MAP_SIZE)
            {
                LogError(JX_HERE, "ChannelMap size exceeded!");
                continue;
            }
            mChannelMap[index++] = static_cast<UWORD>(0x8000 + range.mPort * 0x800 + range.mBase + SinkOffset(range, i));
        }
    }
    mChannelMapUsed = index;
}

UWORD cChannelMapper::GetChannelMapIndex(eChannelMapperPorts port) const
{
    UWORD index = 0;
    for (const sPortRange& range : kPortRanges)
    {
        if (range.mPort == port)
        {
            if (range.mSinks == 0)
                LogError(JX_HERE, "This port is currently empty!! All bets are off");
            return index;
        }
        index = static_cast<UWORD>(index + range.mSinks);
    }
    LogError(JX_HERE, "ChannelMapperPort- %d, Not found!", static_cast<int>(port));
    return index;
}

bool cChannelMapper::LookUpSource(const sAudioSource& source, UBYTE legOffset, sInputSource& inputSource, UWORD& number,
                                  SWORD& coefficientIndex) const
{
    const ULONG type = source.mSourceType;
    UWORD n = static_cast<UWORD>(source.mSourceNumber + legOffset);
    coefficientIndex = 0;
    auto set = [&inputSource](UBYTE port, UWORD offset, UWORD elements) {
        inputSource.mPortNumber = port;
        inputSource.mOffset = offset;
        inputSource.mNumberOfElements = elements;
    };
    auto mix = [&](ULONG mixType) {
        sAudioSource asked;
        asked.mSourceType = mixType;
        asked.mSourceNumber = n;
        if (!ValidateMixTypeAndNumber(asked))
        {
            set(NO_PORT, 0, 1);
            n = 0;
            return;
        }
        n = GetNumberOfMixChannel(asked);
    };
    switch (type)
    {
    case 0:
        set(PORT_LOCAL, 0, 64);
        coefficientIndex = static_cast<SWORD>(2 * n + LOCAL_INPUT_COEFFICIENTS);
        break;
    case 1: set(PORT_MAIN_VEXALINK, 0, 512); break;
    case 2: case 3: case 4: set(static_cast<UBYTE>(PORT_IO_1 + (type - 2)), 0, 128); break;
    case 5:
        set(PORT_EXPANDER, 0, 32);
        coefficientIndex = static_cast<SWORD>(2 * n + LINK_INPUT_COEFFICIENTS);
        break;
    case 6:
        set(PORT_EXPANDER, 64, 32);
        coefficientIndex = static_cast<SWORD>(2 * n + LINK_INPUT_COEFFICIENTS + 64);
        break;
    case 7: set(PORT_INPUT_PROCESSING, 1792, 128); break;
    case 8: set(PORT_INPUT_PROCESSING, 256, 128); break;
    case 9: set(PORT_INPUT_PROCESSING, 512, 128); break;
    case 10: case 11:
        LogError(JX_HERE, "Audio Source Type NYI - %d", static_cast<int>(type));
        set(NO_PORT, 0, 1);
        n = 0;
        break;
    case 19:
        if (n < 2)
        {
            set(PORT_MONITOR, 2, 16);
            break;
        }
        if (n < 4)
        {
            set(PORT_MONITOR, 8, 16);
            break;
        }
        set(PORT_MIX_PROCESSING, 768, 64);
        mix(type);
        break;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        set(PORT_MIX_PROCESSING, 768, 64);
        mix(type);
        break;
    case 20:
        if (n != 0)
            LogWarning(JX_HERE, "Forcing Muted audio source to 0 from %d", static_cast<int>(n));
        set(NO_PORT, 0, 1);
        n = 0;
        break;
    case 21: case 22: case 23: case 24: case 25: case 26: case 27:
        set(PORT_MIX_PROCESSING, 128, 64);
        mix(type);
        break;
    case 28:
        set(PORT_FX, 0, 132);
        n = static_cast<UWORD>(8 * (n >> 1) + 2 + (n & 1));
        break;
    case 29:
    {
        set(PORT_MIXER, 0, 64);
        sAudioSource send;
        send.mSourceType = kFXSendSourceType;
        send.mSourceNumber = source.mSourceNumber;
        if (!ValidateMixTypeAndNumber(send))
        {
            set(NO_PORT, 0, 1);
            n = 0;
            break;
        }
        n = static_cast<UWORD>(legOffset + GetNumberOfMixChannel(send));
        break;
    }
    case 30: set(PORT_MONITOR, 4, 16); break;
    case 33: set(PORT_MONITOR, 6, 16); break;
    case 34: set(PORT_SINGLE, 0, 1); break;
    case 35: set(PORT_MIXER, 0, 64); break;
    case 36: set(PORT_DELAY, 0, 256); break;
    case 37:
        set(PORT_MONITOR, 0, 16);
        if (source.mSourceNumber == 9)
            n = 9;
        break;
    case 38:
        // The recording device plays back from where it is connected; an unknown device is silent.
        switch (GetSoundCheckDevice())
        {
        case 0: set(PORT_IO_1, 0, 128); break;
        case 1: set(PORT_IO_2, 0, 128); break;
        case 2: set(PORT_IO_3, 0, 128); break;
        case 3: set(PORT_MAIN_VEXALINK, 44, 512); break;
        case 4: set(PORT_MAIN_VEXALINK, 172, 512); break;
        default:
            set(NO_PORT, 0, 1);
            n = 0;
            break;
        }
        break;
    case 39: set(PORT_VEXOR, 0, 64); break;
    case 41: set(PORT_AUXILIARY, 0, 4); break;
    default:
        set(NO_PORT, 0, 1);
        n = 0;
        break;
    }
    number = n;
    return true;
}

void cChannelMapper::ConfigurePatchBay(const sAudioSource& source, UWORD channelMapIndex, UBYTE legOffset, bool inverted)
{
    sInputSource inputSource;
    UWORD n = 0;
    SWORD coefficientIndex = 0;
    LookUpSource(source, legOffset, inputSource, n, coefficientIndex);
    if (n >= inputSource.mNumberOfElements)
    {
        LogError(JX_HERE,
                 "Source number out of range, AudioSource.mSourceType = %d, InputSource.mPortNumber = %d, AudioSource.mSourceNumber = %d, InputSource.mNumberOfElements = %d",
                 static_cast<int>(source.mSourceType), inputSource.mPortNumber, static_cast<int>(n),
                 inputSource.mNumberOfElements);
        return;
    }
    sPatchRoute route;
    route.mCoefficientIndex = static_cast<SWORD>(coefficientIndex + (inverted ? 1 : 0));
    route.mMuted = inputSource.mPortNumber == NO_PORT ? 1 : 0;
    route.mInverted = inverted ? 1 : 0;
    route.mPortNumber = inputSource.mPortNumber;
    route.mElement = static_cast<UWORD>(inputSource.mOffset + n);
    SetRoute(channelMapIndex, route);
}

void cChannelMapper::SetRoute(UWORD channelMapIndex, const sPatchRoute& route)
{
    if (channelMapIndex >= CHANNEL_MAP_SIZE)
        return;
    std::lock_guard<std::mutex> lock(mRouteMutex);
    sPatchRoute& stored = mRoutes[channelMapIndex];
    if (stored.mCoefficientIndex == route.mCoefficientIndex && stored.mMuted == route.mMuted &&
        stored.mInverted == route.mInverted && stored.mPortNumber == route.mPortNumber && stored.mElement == route.mElement)
        return;
    stored = route;
    stored.mChanged = 1;
    mRouteChanged = true;
}

cChannelMapper::sPatchRoute cChannelMapper::GetRoute(UWORD channelMapIndex) const
{
    std::lock_guard<std::mutex> lock(mRouteMutex);
    return channelMapIndex < CHANNEL_MAP_SIZE ? mRoutes[channelMapIndex] : sPatchRoute();
}

cChannelMapper::sPatchCoefficient cChannelMapper::GetCoefficient(UWORD index) const
{
    std::lock_guard<std::mutex> lock(mCoefficientMutex);
    return index < COEFFICIENTS ? mCoefficients[index] : sPatchCoefficient();
}

bool cChannelMapper::IsRouteChanged() const
{
    std::lock_guard<std::mutex> lock(mRouteMutex);
    return mRouteChanged;
}

bool cChannelMapper::IsCoefficientChanged() const
{
    std::lock_guard<std::mutex> lock(mCoefficientMutex);
    return mCoefficientChanged;
}

void cChannelMapper::SetFixedRoute(UWORD channelMapIndex, UBYTE port, UWORD element)
{
    sPatchRoute route;
    route.mMuted = 0;
    route.mPortNumber = port;
    route.mElement = element;
    if (element >= PortElements(port))
    {
        LogError(JX_HERE, "Source number out of range, InputSource.mPortNumber = %d, i = %d, InputSource.mNumberOfElements = %d",
                 port, element, PortElements(port));
        route.mMuted = 1;
        route.mPortNumber = NO_PORT;
        route.mElement = 0;
    }
    SetRoute(channelMapIndex, route);
}

void cChannelMapper::ConfigureMixerInputs()
{
    const UWORD mixer = GetChannelMapIndex(PORT_MIXER);
    for (UWORD c = 0; c < kInputChannels; ++c)
        for (UWORD k = 0; k < 4; ++k)
            SetFixedRoute(static_cast<UWORD>(mixer + 4 * c + k), PORT_INPUT_PROCESSING, static_cast<UWORD>(768 + 256 * k + c));
    for (UWORD k = 0; k < 4; ++k)
        SetFixedRoute(static_cast<UWORD>(mixer + 512 + k), PORT_INPUT_PROCESSING, static_cast<UWORD>(128 + 256 * k));
    for (UWORD i = 0; i < 32; ++i)
        SetFixedRoute(static_cast<UWORD>(mixer + 516 + i), PORT_FX, static_cast<UWORD>((i & 1) + 8 * (i >> 1)));
    for (UWORD k = 0; k < 4; ++k)
        SetFixedRoute(static_cast<UWORD>(mixer + 548 + k), PORT_FX, static_cast<UWORD>(128 + k));
    for (UWORD m = 0; m < kMixChannels; ++m)
        for (UWORD k = 0; k < 4; ++k)
            SetFixedRoute(static_cast<UWORD>(mixer + 552 + 4 * m + k), PORT_MIX_PROCESSING, static_cast<UWORD>(256 + 128 * k + m));
    for (UWORD k = 0; k < 4; ++k)
        SetFixedRoute(static_cast<UWORD>(mixer + 808 + k), PORT_MIX_PROCESSING, static_cast<UWORD>(64 + 128 * k));
    for (UWORD k = 0; k < 4; ++k)
        SetFixedRoute(static_cast<UWORD>(mixer + 812 + k), PORT_VEXOR, static_cast<UWORD>(64 + 128 * k));
}

void cChannelMapper::ConfigurePAFLBusInputs()
{
    const UWORD monitor = GetChannelMapIndex(PORT_MONITOR);
    for (UBYTE leg = 0; leg < 4; ++leg)
    {
        sAudioSource pafl;
        pafl.mSourceType = kPAFLSourceType;
        pafl.mSourceNumber = leg;
        const UWORD sink = static_cast<UWORD>(monitor + kPAFLBusSinks[leg]);
        if (ValidateMixTypeAndNumber(pafl))
        {
            SetFixedRoute(sink, PORT_MIXER, GetNumberOfMixChannel(pafl));
        }
        else
        {
            sPatchRoute muted;
            muted.mPortNumber = NO_PORT;
            SetRoute(sink, muted);
        }
    }
}

void cChannelMapper::ConfigureFixedRoutes()
{
    ConfigureMixerInputs();
    const UWORD mixProcessing = GetChannelMapIndex(PORT_MIX_PROCESSING);
    for (UWORD m = 0; m < kMixChannels; ++m)
        SetFixedRoute(static_cast<UWORD>(mixProcessing + 128 + m), PORT_MIXER, m);
    const UWORD local = GetChannelMapIndex(PORT_LOCAL);
    SetFixedRoute(static_cast<UWORD>(local + 32), PORT_MONITOR, 2);
    SetFixedRoute(static_cast<UWORD>(local + 33), PORT_MONITOR, 3);
    const UWORD delay = GetChannelMapIndex(PORT_DELAY);
    const UWORD inputProcessing = GetChannelMapIndex(PORT_INPUT_PROCESSING);
    for (UWORD c = 0; c < kInputChannels; ++c)
    {
        SetFixedRoute(static_cast<UWORD>(delay + c), PORT_INPUT_PROCESSING, c);
        SetFixedRoute(static_cast<UWORD>(inputProcessing + c), PORT_DELAY, c);
    }
    for (UWORD m = 0; m < kMixChannels; ++m)
    {
        const UWORD delayElement = static_cast<UWORD>(m < 32 ? 128 + m : 192 + (m - 32));
        SetFixedRoute(static_cast<UWORD>(delay + delayElement), PORT_MIX_PROCESSING, m);
        SetFixedRoute(static_cast<UWORD>(mixProcessing + m), PORT_DELAY, delayElement);
    }
    ConfigurePAFLBusInputs();
}

void cChannelMapper::SetCoefficientPair(UWORD index, SLONG coefficient)
{
    if (index + 1 >= COEFFICIENTS || mCoefficients[index].mCoefficient == coefficient)
        return;
    mCoefficients[index].mCoefficient = coefficient;
    mCoefficients[index + 1].mCoefficient = -coefficient;
    mCoefficients[index].mChanged = 1;
    mCoefficients[index + 1].mChanged = 1;
    mCoefficientChanged = true;
}

void cChannelMapper::SetLocalInputGain(UBYTE input, SWORD gain)
{
    if (input >= 64)
        return;
    const SLONG coefficient = cCoeffLookup::GetCoeffQ27(gain, 0, 0);
    std::lock_guard<std::mutex> lock(mCoefficientMutex);
    SetCoefficientPair(static_cast<UWORD>(LOCAL_INPUT_COEFFICIENTS + 2 * input), coefficient);
}

void cChannelMapper::SetVarlinInputGain(UWORD input, SWORD gain, bool portB)
{
    std::lock_guard<std::mutex> lock(mCoefficientMutex);
    cVarlinStatusManager* status = nullptr;
    UBYTE primary = 0;
    UWORD base = LINK_INPUT_COEFFICIENTS;
    if (!portB)
    {
        if (input >= 64)
            return;
        status = mLocationZeroStatus;
        primary = input < 32 ? 0 : 4;
    }
    else
    {
        if (input >= 384 || mPortBStatus == nullptr)
            return;
        status = mPortBStatus[input / 128];
        primary = static_cast<UBYTE>(((input % 128) >> 4) & 6);
        base = SLOT_INPUT_COEFFICIENTS;
    }
    if (status == nullptr)
        return;
    const UBYTE k = static_cast<UBYTE>(input & 31);
    UBYTE device = 0;
    UBYTE card = 0;
    if (k >= 16 && status->GetDevicePresent(static_cast<UBYTE>(primary + 1)))
    {
        device = static_cast<UBYTE>(primary + 1);
        card = static_cast<UBYTE>((k - 16) >> 3);
    }
    else if (status->GetDevicePresent(primary))
    {
        device = primary;
        card = static_cast<UBYTE>(k >> 3);
    }
    else
    {
        return;
    }
    if (!status->IsAnalogueInputCard(device, card))
        return;
    SetCoefficientPair(static_cast<UWORD>(base + 2 * input), cCoeffLookup::GetCoeffQ27(gain, 0, 0));
}

void cChannelMapper::ClearChangedMarks()
{
    {
        std::lock_guard<std::mutex> lock(mCoefficientMutex);
        if (mCoefficientChanged)
        {
            for (sPatchCoefficient& coefficient : mCoefficients)
                coefficient.mChanged = 0;
            mCoefficientChanged = false;
        }
    }
    std::lock_guard<std::mutex> lock(mRouteMutex);
    if (mRouteChanged)
    {
        for (sPatchRoute& route : mRoutes)
            route.mChanged = 0;
        mRouteChanged = false;
    }
}
