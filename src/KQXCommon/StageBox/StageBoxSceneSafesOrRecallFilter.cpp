#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FlagStream.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

bool IsGroup(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_GROUP || type == CHANNEL_STRIP_STEREO_GROUP;
}

bool IsAuxOrFXSend(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_AUX || type == CHANNEL_STRIP_STEREO_AUX || type == CHANNEL_STRIP_MONO_FX_SEND
        || type == CHANNEL_STRIP_STEREO_FX_SEND;
}

bool IsFXSend(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_FX_SEND || type == CHANNEL_STRIP_STEREO_FX_SEND;
}

bool IsMatrix(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_MATRIX || type == CHANNEL_STRIP_STEREO_MATRIX;
}

// Pan flags only mean something toward a stereo aux, FX send or matrix.
bool IsStereoDestination(eChannelStripType type)
{
    return type == CHANNEL_STRIP_STEREO_AUX || type == CHANNEL_STRIP_STEREO_FX_SEND
        || type == CHANNEL_STRIP_STEREO_MATRIX;
}

// Walks the mix channels of a configuration from 0 to 63, once per channel (a stereo
// channel at its left number), until f answers true; answers whether it did.
template <class F>
bool AnyMix(const sMixerConfigurationSettings& configuration, F&& f)
{
    for (int m = 0; m < cFilter::MIXES;)
    {
        const UBYTE mix = static_cast<UBYTE>(m);
        if (f(mix, configuration.GetChannelStripKeyFromMixNumber(mix)))
            return true;
        m += configuration.IsMixNumberStereo(mix) ? 2 : 1;
    }
    return false;
}

template <class F>
bool AllMixes(const sMixerConfigurationSettings& configuration, F&& f)
{
    return !AnyMix(configuration, [&f](UBYTE m, const sChannelStripKey& key) { return !f(m, key); });
}

// A block's own configuration may have come from memory or a file that was never checked:
// a mix number it gives past the block names nothing.
bool IsInBlock(UBYTE m)
{
    return m < cFilter::MIXES;
}

bool IsSetToward(const UBYTE* level, const UBYTE* on, const UBYTE* pan, UBYTE m, eChannelStripType type)
{
    return IsInBlock(m) && level[m] != 0 && on[m] != 0 && (!IsStereoDestination(type) || pan[m] != 0);
}

bool IsAnySetToward(const UBYTE* level, const UBYTE* on, const UBYTE* pan, UBYTE m, eChannelStripType type)
{
    return level[m] != 0 || on[m] != 0 || (IsStereoDestination(type) && pan[m] != 0);
}

// A channel's 24 DCA and 8 mute-group memberships, as sending channels and mixes hold them.
template <class R>
bool IsAnyDCAFlagSet(const R& r)
{
    return AnyFlagSet(r.mDCAAssign, R::DCAS) || AnyFlagSet(r.mMuteGroupAssign, R::MUTE_GROUPS);
}

template <class R>
bool AreAllDCAFlagsSet(const R& r)
{
    return AllFlagsSet(r.mDCAAssign, R::DCAS) && AllFlagsSet(r.mMuteGroupAssign, R::MUTE_GROUPS);
}

// The seven per-mix arrays of a sending channel, in record order.
std::array<UBYTE*, 7> PerMixArrays(sSendingChannelSafes& r)
{
    return {r.mGroupAssign, r.mSendLevel, r.mSendOn, r.mSendPan, r.mMatrixSendLevel, r.mMatrixSendOn, r.mMatrixSendPan};
}

// The six send and matrix-send arrays of a sending channel.
std::array<UBYTE*, 6> SendArrays(sSendingChannelSafes& r)
{
    return {r.mSendLevel, r.mSendOn, r.mSendPan, r.mMatrixSendLevel, r.mMatrixSendOn, r.mMatrixSendPan};
}

std::array<UBYTE*, 6> SendArrays(sMixChannelSafes& r)
{
    return {r.mSendLevel, r.mSendOn, r.mSendPan, r.mMatrixSendLevel, r.mMatrixSendOn, r.mMatrixSendPan};
}

// --- Orders of the flags in the part messages and the stream -------------------------------
// R is a record or a const record, F takes each flag by reference in turn.

template <class R, class F>
void VisitSendTriples(R* on, R* level, R* pan, F& f)
{
    for (int m = 0; m < cFilter::MIXES; ++m)
    {
        f(on[m]);
        f(level[m]);
        f(pan[m]);
    }
}

template <class R, class F>
void VisitDCAFlags(R& r, F& f)
{
    for (auto& flag : r.mDCAAssign)
        f(flag);
    for (auto& flag : r.mMuteGroupAssign)
        f(flag);
}

// An FX return in its part and in the stream; an input's first 486 flags in the stream.
template <class R, class F>
void VisitSendingFlags(R& r, F& f)
{
    f(r.mLevel);
    f(r.mMute);
    f(r.mPan);
    for (auto& flag : r.mGroupAssign)
        f(flag);
    VisitSendTriples(r.mSendOn, r.mSendLevel, r.mSendPan, f);
    VisitSendTriples(r.mMatrixSendOn, r.mMatrixSendLevel, r.mMatrixSendPan, f);
    f(r.mMainOn);
    f(r.mIEMWedge);
    VisitDCAFlags(r, f);
    f(r.mNameColour);
}

template <class R, class F>
void VisitInputProcessingFlags(R& r, F& f)
{
    f(r.mTrim);
    f(r.mStereoImage);
    f(r.mPreampModel);
    f(r.mFilters);
    f(r.mInsertAttributes);
    f(r.mPEQ);
    f(r.mGate);
    f(r.mCompressor);
    f(r.mDelay);
    f(r.mDirectOut);
}

template <class R, class F>
void VisitMixRoutingFlags(R& r, F& f)
{
    VisitSendTriples(r.mSendOn, r.mSendLevel, r.mSendPan, f);
    VisitSendTriples(r.mMatrixSendOn, r.mMatrixSendLevel, r.mMatrixSendPan, f);
    f(r.mMainOn);
    f(r.mIEMWedge);
    VisitDCAFlags(r, f);
}

template <class R, class F>
void VisitMixMessageFlags(R& r, F& f)
{
    f(r.mExtInTrim);
    f(r.mInsertAttributes);
    f(r.mPEQ);
    f(r.mCompressor);
    f(r.mGEQ);
    f(r.mLevel);
    f(r.mMute);
    f(r.mPan);
    VisitMixRoutingFlags(r, f);
    f(r.mDelay);
    f(r.mNameColour);
    f(r.mSourcePoint);
}

template <class R, class F>
void VisitMixStreamFlags(R& r, F& f)
{
    f(r.mLevel);
    f(r.mMute);
    f(r.mPan);
    VisitMixRoutingFlags(r, f);
    f(r.mNameColour);
    f(r.mExtInTrim);
    f(r.mInsertAttributes);
    f(r.mPEQ);
    f(r.mCompressor);
    f(r.mDelay);
    f(r.mGEQ);
    f(r.mSourcePoint);
}

// The global part: the global record and every array after it, in block order.
template <class B, class F>
void VisitGlobalPart(B& block, F& f)
{
    VisitFlagBytes(&block.mGlobal, &block.mGlobal + 1, f);
    VisitFlagBytes(&block.mLocalInputPreamps, &block.mLocalInputPreamps + 1, f);
    VisitFlagBytes(&block.mVarlinPreamps, &block.mVarlinPreamps + 1, f);
    VisitFlagBytes(&block.mIOPortPreamps, &block.mIOPortPreamps + 1, f);
    VisitFlagBytes(&block.mRemoteControllers, &block.mRemoteControllers + 1, f);
    VisitFlagBytes(&block.mVexorUnits, &block.mVexorUnits + 1, f);
    VisitFlagBytes(block.mGPIOUnits, block.mGPIOUnits + cFilter::GPIO_UNITS, f);
}

// Payload length of each stream version, sentinel included; index 0 is no version.
constexpr int kPayloadLength[cFilter::STREAM_VERSION + 1] = {0,     3065,  3067,  3132,  3260,  3292,  3293, 3357,
                                                              76735, 76751, 77135, 77136, 77264, 77284, 108004};

// The mixer configuration in its stream form: version 1, eleven bytes, sentinel 23.
constexpr int kConfigurationStreamLength = 13;

bool CheckPartLength(const cJXNetMessage& message, int offset, int size)
{
    if (offset >= 0 && message.mLength >= offset + size)
        return true;
    LogError(JX_HERE, "Short scene safes message: %d bytes from offset %d, %d needed", message.mLength, offset, size);
    return false;
}

// An input's first flags, or an FX return, from level to name and colour. Before version 8
// one routing byte R and one DCA byte D stood for the channel's routing and memberships. R is
// ORed in: the mix and FX-send sections, which come before the FX returns, may already have
// set some of their flags (the inputs come first, so theirs are still clear).
void DecodeSendingFlags(int v, sFlagReader& in, sSendingChannelSafes& r)
{
    in(r.mLevel);
    in(r.mMute);
    in(r.mPan);
    if (v < 8)
    {
        const UBYTE routing = in.Next();
        const UBYTE dcas = in.Next();
        for (UBYTE* flags : PerMixArrays(r))
            for (int m = 0; m < cFilter::MIXES; ++m)
                flags[m] |= routing;
        r.mMainOn = routing;
        r.mIEMWedge = routing;
        for (int d = 0; d < cFilter::DCAS; ++d)
            r.DCAFlag(d) = dcas;
    }
    else
    {
        for (UBYTE& flag : r.mGroupAssign)
            in(flag);
        VisitSendTriples(r.mSendOn, r.mSendLevel, r.mSendPan, in);
        if (v >= 14)
            VisitSendTriples(r.mMatrixSendOn, r.mMatrixSendLevel, r.mMatrixSendPan, in);
        in(r.mMainOn);
        in(r.mIEMWedge);
        VisitDCAFlags(r, in);
    }
    in(r.mNameColour);
}

// Decodes a payload of version V into a block whose flags are clear and whose
// configuration is the one the stream carried. Versions before 8 carried one routing byte
// and one DCA byte per channel, which are spread over the groups they stood for.
void DecodePayload(int v, sFlagReader& in, cFilter& t)
{
    const sMixerConfigurationSettings& configuration = t.mMixerConfiguration;
    for (sInputChannelSafes& r : t.mInputs)
    {
        DecodeSendingFlags(v, in, r);
        in(r.mTrim);
        in(r.mStereoImage);
        if (v >= 4)
            in(r.mPreampModel);
        in(r.mFilters);
        in(r.mInsertAttributes);
        in(r.mPEQ);
        if (v < 8)
            r.mGate = r.mCompressor = in.Next();
        else
        {
            in(r.mGate);
            in(r.mCompressor);
        }
        in(r.mDelay);
        in(r.mDirectOut);
    }

    for (int k = 0; k < cFilter::MIXES; ++k)
    {
        sMixChannelSafes& r = t.mMixes[k];
        in(r.mLevel);
        in(r.mMute);
        in(r.mPan);
        UBYTE routing = 0;
        if (v < 8)
        {
            routing = in.Next();
            const UBYTE dcas = in.Next();
            for (sInputChannelSafes& input : t.mInputs)
                for (UBYTE* flags : PerMixArrays(input))
                    flags[k] |= routing;
            for (sSendingChannelSafes& fxReturn : t.mFXReturns)
                for (UBYTE* flags : PerMixArrays(fxReturn))
                    flags[k] = routing;
            for (int j = 0; j < k; ++j)
                for (UBYTE* flags : SendArrays(t.mMixes[j]))
                    flags[k] |= routing;
            for (UBYTE* flags : SendArrays(r))
                std::memset(flags, routing, cFilter::MIXES);
            r.mMainOn = routing;
            r.mIEMWedge = routing;
            for (int d = 0; d < cFilter::DCAS; ++d)
                r.DCAFlag(d) = dcas;
        }
        else
            VisitMixRoutingFlags(r, in);
        in(r.mNameColour);
        in(r.mExtInTrim);
        in(r.mInsertAttributes);
        in(r.mPEQ);
        in(r.mCompressor);
        in(r.mDelay);
        in(r.mGEQ);
        if (v >= 8)
            in(r.mSourcePoint);
        else
            r.mSourcePoint = routing;
    }

    VisitFlagBytes(t.mFXUnits, t.mFXUnits + cFilter::FX_UNITS, in);

    for (int f = 0; f < cFilter::FX_SENDS; ++f)
    {
        sFXSendSafes& r = t.mFXSends[f];
        in(r.mLevel);
        in(r.mMute);
        UBYTE routing = 0;
        if (v < 8)
        {
            routing = in.Next();
            const UBYTE dcas = in.Next();
            const sChannelStripKey key = configuration.GetFXChannelStripKey(static_cast<UBYTE>(f));
            if (configuration.DoesMixChannelExist(key))
            {
                const UBYTE m = configuration.GetBusNumberForMix(key);
                for (sInputChannelSafes& input : t.mInputs)
                    for (UBYTE* flags : SendArrays(input))
                        flags[m] |= routing;
                for (sSendingChannelSafes& fxReturn : t.mFXReturns)
                    for (UBYTE* flags : SendArrays(fxReturn))
                        flags[m] = routing;
                for (sMixChannelSafes& mix : t.mMixes)
                {
                    mix.mSendLevel[m] |= routing;
                    mix.mSendOn[m] |= routing;
                    mix.mSendPan[m] |= routing;
                }
            }
            r.mIEMWedge = routing;
            for (int d = 0; d < cFilter::DCAS; ++d)
                r.DCAFlag(d) = dcas;
        }
        else
        {
            in(r.mIEMWedge);
            VisitDCAFlags(r, in);
        }
        in(r.mNameColour);
        if (v >= 8)
            in(r.mSourcePoint);
        else
            r.mSourcePoint = routing;
    }

    for (sSendingChannelSafes& r : t.mFXReturns)
        DecodeSendingFlags(v, in, r);

    for (int d = 0; d < cFilter::DCAS; ++d)
    {
        if (v < 8)
        {
            const UBYTE members = in.Next();
            for (sInputChannelSafes& r : t.mInputs)
                r.DCAFlag(d) |= members;
            for (sSendingChannelSafes& r : t.mFXReturns)
                r.DCAFlag(d) |= members;
            for (sFXSendSafes& r : t.mFXSends)
                r.DCAFlag(d) |= members;
            for (sMixChannelSafes& r : t.mMixes)
                r.DCAFlag(d) |= members;
        }
        sDCASafes& r = t.mDCAs[d];
        in(r.mLevel);
        in(r.mMute);
        in(r.mNameColour);
    }

    sStageBoxGlobalSafes& g = t.mGlobal;
    if (v < 6)
    {
        g.mInputPatchbay = g.mInsertPatchbay = g.mOutputPatchbay = g.mVirtualSoundCheck = in.Next();
        if (v == 1)
            in.Skip();
        else
            VisitFlagBytes(&g.mIOPortSetup, &g.mIOPortSetup + 1, in);
    }
    else
    {
        if (v < 8)
            g.mInputPatchbay = g.mInsertPatchbay = g.mOutputPatchbay = in.Next();
        else
        {
            in(g.mInputPatchbay);
            in(g.mInsertPatchbay);
            in(g.mOutputPatchbay);
        }
        in(g.mVirtualSoundCheck);
        VisitFlagBytes(&g.mIOPortSetup, &g.mIOPortSetup + 1, in);
    }
    in(g.mOutputPolarity);
    in(g.mTalkbackHPF);
    in(g.mGanging);
    in(g.mKUStereo);
    in(g.mGlobalDirectOutputSource);
    in(g.mFXGlobalTap);
    if (v >= 3)
        in(g.mSourceSelectors);
    if (v >= 11)
        in(g.mAMM);
    if (v >= 13)
        VisitFlagBytes(&g.mVQOutputSampleRate, &g.mVQOutputSampleRate + 1, in);
    VisitFlagBytes(&t.mLocalInputPreamps, &t.mLocalInputPreamps + 1, in);
    if (v >= 3)
        VisitFlagBytes(&t.mVarlinPreamps, &t.mVarlinPreamps + 1, in);
    if (v >= 5)
    {
        VisitFlagBytes(&t.mRemoteControllers.mRC6, &t.mRemoteControllers.mRC6 + 1, in);
        VisitFlagBytes(&t.mRemoteControllers.mRC8, &t.mRemoteControllers.mRC8 + 1, in);
    }
    if (v >= 9)
        VisitFlagBytes(&t.mRemoteControllers.mRC1, &t.mRemoteControllers.mRC1 + 1, in);
    if (v >= 7)
        VisitFlagBytes(&t.mVexorUnits, &t.mVexorUnits + 1, in);
    if (v >= 10)
        VisitFlagBytes(&t.mIOPortPreamps, &t.mIOPortPreamps + 1, in);
    if (v >= 12)
        VisitFlagBytes(t.mGPIOUnits, t.mGPIOUnits + cFilter::GPIO_UNITS, in);
}

// The mixer configuration's stream form as it lies ahead in the device: whether its own
// version and sentinel are right, without consuming it.
bool IsConfigurationStreamIntact(QIODevice& device)
{
    const QByteArray ahead = device.peek(kConfigurationStreamLength);
    return ahead.size() == kConfigurationStreamLength
        && static_cast<UBYTE>(ahead.at(0)) == sMixerConfigurationSettings::STREAM_VERSION
        && static_cast<UBYTE>(ahead.at(kConfigurationStreamLength - 1)) == sMixerConfigurationSettings::STREAM_SENTINEL;
}
} // namespace

// --- Records -----------------------------------------------------------------------------------

bool sSendingChannelSafes::IsAnyFlagSet(const sMixerConfigurationSettings& mine,
                                        const sMixerConfigurationSettings& current) const
{
    if (mLevel != 0 || mMute != 0 || mPan != 0 || mMainOn != 0 || mIEMWedge != 0 || mNameColour != 0)
        return true;
    const bool routed = AnyMix(mine, [&](UBYTE m, const sChannelStripKey& key) {
        if (!current.DoesMixChannelExist(key))
            return false;
        const eChannelStripType type = key.mChannelStripType;
        if (IsGroup(type))
            return mGroupAssign[m] != 0;
        if (IsAuxOrFXSend(type))
            return IsAnySetToward(mSendLevel, mSendOn, mSendPan, m, type);
        if (IsMatrix(type))
            return IsAnySetToward(mMatrixSendLevel, mMatrixSendOn, mMatrixSendPan, m, type);
        return false;
    });
    return routed || IsAnyDCAFlagSet(*this);
}

bool sSendingChannelSafes::IsSetTowardMix(UBYTE m, eChannelStripType mixType) const
{
    if (m >= MIXES)
        return false;
    if (IsGroup(mixType))
        return mGroupAssign[m] != 0;
    if (IsAuxOrFXSend(mixType))
        return IsSetToward(mSendLevel, mSendOn, mSendPan, m, mixType);
    if (IsMatrix(mixType))
        return IsSetToward(mMatrixSendLevel, mMatrixSendOn, mMatrixSendPan, m, mixType);
    return true;
}

bool sSendingChannelSafes::IsFullySet(const sMixerConfigurationSettings& mine,
                                      const sMixerConfigurationSettings& current) const
{
    if (mLevel == 0 || mMute == 0 || mPan == 0 || mIEMWedge == 0 || mNameColour == 0)
        return false;
    if (current.mMainMixMode != MAIN_MIX_MODE_NONE && mMainOn == 0)
        return false;
    // Every mix of the current configuration must be routed from here, and must still be
    // one the flags know about.
    const bool routed = AllMixes(current, [&](UBYTE, const sChannelStripKey& key) {
        if (key.mChannelStripType == CHANNEL_STRIP_NONE)
            return true;
        if (!mine.DoesMixChannelExist(key))
            return false;
        return IsSetTowardMix(mine.GetBusNumberForMix(key), key.mChannelStripType);
    });
    return routed && AreAllDCAFlagsSet(*this);
}

bool sInputChannelSafes::AreProcessingFlagsSet(bool stereoLeft) const
{
    return mTrim != 0 && (!stereoLeft || mStereoImage != 0) && mPreampModel != 0 && mFilters != 0
        && mInsertAttributes != 0 && mPEQ != 0 && mGate != 0 && mCompressor != 0 && mDelay != 0 && mDirectOut != 0;
}

bool sInputChannelSafes::IsAnyFlagSet(const sMixerConfigurationSettings& mine,
                                      const sMixerConfigurationSettings& current, bool stereoLeft) const
{
    if (sSendingChannelSafes::IsAnyFlagSet(mine, current))
        return true;
    return mTrim != 0 || (stereoLeft && mStereoImage != 0) || mPreampModel != 0 || mFilters != 0
        || mInsertAttributes != 0 || mPEQ != 0 || mGate != 0 || mCompressor != 0 || mDelay != 0 || mDirectOut != 0;
}

bool sInputChannelSafes::IsFullySet(const sMixerConfigurationSettings& mine,
                                    const sMixerConfigurationSettings& current, bool stereoLeft) const
{
    return sSendingChannelSafes::IsFullySet(mine, current) && AreProcessingFlagsSet(stereoLeft);
}

bool sMixChannelSafes::IsAnyFlagSet(eChannelStripType ownType, const sMixerConfigurationSettings& mine,
                                    const sMixerConfigurationSettings& current) const
{
    // An FX send's own groups live in its FX-send record.
    if (IsFXSend(ownType))
        return false;
    if (AnyFlagSet(Bytes(), 8) || mMainOn != 0 || mIEMWedge != 0 || mDelay != 0 || mNameColour != 0
        || mSourcePoint != 0)
        return true;
    const bool routed = AnyMix(mine, [&](UBYTE m, const sChannelStripKey& key) {
        if (!current.DoesMixChannelExist(key))
            return false;
        const eChannelStripType type = key.mChannelStripType;
        if (IsGroup(ownType) && IsAuxOrFXSend(type))
            return IsAnySetToward(mSendLevel, mSendOn, mSendPan, m, type);
        if (IsMatrix(type))
            return IsAnySetToward(mMatrixSendLevel, mMatrixSendOn, mMatrixSendPan, m, type);
        return false;
    });
    return routed || IsAnyDCAFlagSet(*this);
}

bool sMixChannelSafes::IsFullySet(eChannelStripType ownType, const sMixerConfigurationSettings& mine,
                                  const sMixerConfigurationSettings& current) const
{
    const bool group = IsGroup(ownType);
    // A group needs bytes 0..7 and its main routing; other kinds need bytes 0..6.
    if (!AllFlagsSet(Bytes(), group ? 8 : 7) || mIEMWedge == 0 || mDelay == 0 || mNameColour == 0)
        return false;
    if (group && current.mMainMixMode != MAIN_MIX_MODE_NONE && mMainOn == 0)
        return false;
    if (IsAuxOrFXSend(ownType) && mSourcePoint == 0)
        return false;
    if (group)
    {
        const bool sends = AllMixes(current, [&](UBYTE, const sChannelStripKey& key) {
            if (!IsAuxOrFXSend(key.mChannelStripType))
                return true;
            return mine.DoesMixChannelExist(key)
                && IsSetToward(mSendLevel, mSendOn, mSendPan, mine.GetBusNumberForMix(key), key.mChannelStripType);
        });
        if (!sends)
            return false;
    }
    if (!IsMatrix(ownType))
    {
        const bool matrices = AllMixes(current, [&](UBYTE, const sChannelStripKey& key) {
            if (!IsMatrix(key.mChannelStripType))
                return true;
            return mine.DoesMixChannelExist(key)
                && IsSetToward(mMatrixSendLevel, mMatrixSendOn, mMatrixSendPan, mine.GetBusNumberForMix(key),
                               key.mChannelStripType);
        });
        if (!matrices)
            return false;
    }
    return AreAllDCAFlagsSet(*this);
}

// --- Whole block -------------------------------------------------------------------------------

cStageBoxSceneSafesOrRecallFilter::cStageBoxSceneSafesOrRecallFilter()
{
    Clear();
}

void cStageBoxSceneSafesOrRecallFilter::Clear()
{
    std::memset(GetData(), 0, MIXER_CONFIGURATION_OFFSET);
    std::memset(GetData() + MIXES_OFFSET, 0, SIZE - MIXES_OFFSET);
}

cStageBoxSceneSafesOrRecallFilter& cStageBoxSceneSafesOrRecallFilter::operator|=(
    const cStageBoxSceneSafesOrRecallFilter& other)
{
    OrFlags(GetData(), other.GetData(), MIXER_CONFIGURATION_OFFSET);
    OrFlags(GetData() + MIXES_OFFSET, other.GetData() + MIXES_OFFSET, SIZE - MIXES_OFFSET);
    return *this;
}

bool cStageBoxSceneSafesOrRecallFilter::operator==(const cStageBoxSceneSafesOrRecallFilter& other) const
{
    return std::memcmp(GetData(), other.GetData(), SIZE) == 0;
}

bool cStageBoxSceneSafesOrRecallFilter::IsUsableConfiguration(const sMixerConfigurationSettings& configuration)
{
    // An unknown main-mix mode is refused before the count is asked for: every lookup on
    // such a configuration would report it again.
    return configuration.mMainMixMode <= MAIN_MIX_MODE_SURROUND_5_1 && configuration.IsValid();
}

namespace
{
bool IsStereoLeftInput(int input, const sInputConfigurationSettings& inputs)
{
    return input % 2 == 0 && inputs.mStereo[input / 2] != 0;
}

bool IsStereoRightInput(int input, const sInputConfigurationSettings& inputs)
{
    return input % 2 == 1 && inputs.mStereo[input / 2] != 0;
}
} // namespace

bool cStageBoxSceneSafesOrRecallFilter::IsAnyFlagSet(const sMixerConfigurationSettings& current,
                                                     const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& mine = mMixerConfiguration;
    for (int i = 0; i < INPUTS; ++i)
        if (!IsStereoRightInput(i, inputs) && mInputs[i].IsAnyFlagSet(mine, current, IsStereoLeftInput(i, inputs)))
            return true;
    // Each mix's flags live at its number in this block's configuration.
    const bool mixes = AnyMix(mine, [&](UBYTE m, const sChannelStripKey& key) {
        return current.DoesMixChannelExist(key) && mMixes[m].IsAnyFlagSet(key.mChannelStripType, mine, current);
    });
    if (mixes)
        return true;
    for (const sFXUnitSafes& r : mFXUnits)
        if (r.IsAnySet())
            return true;
    const int fxSends = std::min<int>(FX_SENDS, current.mMonoFXSends + current.mStereoFXSends);
    for (int f = 0; f < fxSends; ++f)
        if (mFXSends[f].IsAnySet())
            return true;
    for (const sSendingChannelSafes& r : mFXReturns)
        if (r.IsAnyFlagSet(mine, current))
            return true;
    for (const sDCASafes& r : mDCAs)
        if (r.IsAnySet())
            return true;
    return AnyFlagSet(GetGlobalRecord(), GLOBAL_RECORD_SIZE);
}

bool cStageBoxSceneSafesOrRecallFilter::IsInputFullySet(UBYTE input, const sMixerConfigurationSettings& current,
                                                        const sInputConfigurationSettings& inputs) const
{
    return input < INPUTS
        && mInputs[input].IsFullySet(mMixerConfiguration, current, IsStereoLeftInput(input, inputs));
}

bool cStageBoxSceneSafesOrRecallFilter::IsFXReturnFullySet(UBYTE fxReturn,
                                                           const sMixerConfigurationSettings& current) const
{
    return fxReturn < FX_RETURNS && mFXReturns[fxReturn].IsFullySet(mMixerConfiguration, current);
}

bool cStageBoxSceneSafesOrRecallFilter::IsMixSetTowardMix(int k, UBYTE m, eChannelStripType destinationType,
                                                          const sMixerConfigurationSettings& current) const
{
    const sMixerConfigurationSettings& mine = mMixerConfiguration;
    const sChannelStripKey key = current.GetChannelStripKeyFromMixNumber(static_cast<UBYTE>(k));
    if (!mine.DoesMixChannelExist(key))
        return true;
    const UBYTE mix = mine.GetBusNumberForMix(key);
    if (!IsInBlock(mix))
        return false;
    const sMixChannelSafes& r = mMixes[mix];
    const eChannelStripType type = key.mChannelStripType;
    if (IsAuxOrFXSend(destinationType) && IsGroup(type))
        return IsSetToward(r.mSendLevel, r.mSendOn, r.mSendPan, m, destinationType);
    if (IsMatrix(destinationType) && !IsMatrix(type))
        return IsSetToward(r.mMatrixSendLevel, r.mMatrixSendOn, r.mMatrixSendPan, m, destinationType);
    return true;
}

bool cStageBoxSceneSafesOrRecallFilter::AreSendersSetTowardMix(UBYTE m, eChannelStripType destinationType,
                                                               const sMixerConfigurationSettings& current,
                                                               const sInputConfigurationSettings& inputs) const
{
    for (int i = 0; i < INPUTS; ++i)
        if (!IsStereoRightInput(i, inputs) && !mInputs[i].IsSetTowardMix(m, destinationType))
            return false;
    for (int r = 0; r < FX_RETURNS; r += 2)
        if (!mFXReturns[r].IsSetTowardMix(m, destinationType))
            return false;
    return AllMixes(current,
                    [&](UBYTE k, const sChannelStripKey&) { return IsMixSetTowardMix(k, m, destinationType, current); });
}

bool cStageBoxSceneSafesOrRecallFilter::IsMixFullySet(UBYTE mix, const sMixerConfigurationSettings& current,
                                                      const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& mine = mMixerConfiguration;
    if (mix >= MIXES)
        return false;
    const sChannelStripKey key = current.GetChannelStripKeyFromMixNumber(mix);
    if (!mine.DoesMixChannelExist(key))
        return false;
    const UBYTE m = mine.GetBusNumberForMix(key);
    return IsInBlock(m) && mMixes[m].IsFullySet(key.mChannelStripType, mine, current)
        && AreSendersSetTowardMix(m, key.mChannelStripType, current, inputs);
}

bool cStageBoxSceneSafesOrRecallFilter::IsFXSendFullySet(UBYTE fxNumber, const sMixerConfigurationSettings& current,
                                                         const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& mine = mMixerConfiguration;
    const sChannelStripKey key = current.GetFXChannelStripKey(fxNumber);
    if (!mine.DoesMixChannelExist(key))
        return false;
    const UBYTE f = mine.GetFXNumberFromChannelStripKey(key);
    return f < FX_SENDS && mFXSends[f].IsAllSet()
        && AreSendersSetTowardMix(mine.GetBusNumberForMix(key), key.mChannelStripType, current, inputs);
}

bool cStageBoxSceneSafesOrRecallFilter::IsDCAFullySet(UBYTE dca, const sMixerConfigurationSettings& current,
                                                      const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& mine = mMixerConfiguration;
    if (dca >= DCAS || !mDCAs[dca].IsAllSet())
        return false;
    for (int i = 0; i < INPUTS; ++i)
        if (!IsStereoRightInput(i, inputs) && mInputs[i].DCAFlag(dca) == 0)
            return false;
    for (int r = 0; r < FX_RETURNS; r += 2)
        if (mFXReturns[r].DCAFlag(dca) == 0)
            return false;
    for (int f = 0; f < FX_SENDS; ++f)
    {
        const bool inBoth = current.GetFXChannelStripKey(static_cast<UBYTE>(f)).mChannelStripType != CHANNEL_STRIP_NONE
                         && mine.GetFXChannelStripKey(static_cast<UBYTE>(f)).mChannelStripType != CHANNEL_STRIP_NONE;
        if (inBoth && mFXSends[f].DCAFlag(dca) == 0)
            return false;
    }
    return AllMixes(current, [&](UBYTE, const sChannelStripKey& key) {
        if (IsFXSend(key.mChannelStripType) || !mine.DoesMixChannelExist(key))
            return true;
        const UBYTE m = mine.GetBusNumberForMix(key);
        return IsInBlock(m) && mMixes[m].DCAFlag(dca) != 0;
    });
}

void cStageBoxSceneSafesOrRecallFilter::UpdateMixerConfiguration(const sMixerConfigurationSettings& newConfiguration)
{
    if (newConfiguration == mMixerConfiguration)
        return;
    if (!IsUsableConfiguration(newConfiguration))
    {
        LogError(JX_HERE, "Invalid mixer configuration for scene safes");
        return;
    }
    const sMixerConfigurationSettings& old = mMixerConfiguration;

    // Where each old mix channel is in the new configuration; right halves map nowhere.
    int map[MIXES];
    eChannelStripType oldType[MIXES];
    std::fill(map, map + MIXES, -1);
    std::fill(oldType, oldType + MIXES, CHANNEL_STRIP_NONE);
    AnyMix(old, [&](UBYTE o, const sChannelStripKey& key) {
        oldType[o] = key.mChannelStripType;
        if (newConfiguration.DoesMixChannelExist(key))
            map[o] = newConfiguration.GetBusNumberForMix(key);
        return false;
    });

    auto remapSending = [&](sSendingChannelSafes& r) {
        sSendingChannelSafes moved = r;
        for (UBYTE* flags : PerMixArrays(moved))
            std::memset(flags, 0, MIXES);
        for (int o = 0; o < MIXES; ++o)
        {
            const int n = map[o];
            if (n < 0)
                continue;
            if (IsGroup(oldType[o]))
                moved.mGroupAssign[n] = r.mGroupAssign[o];
            else if (IsAuxOrFXSend(oldType[o]))
            {
                moved.mSendLevel[n] = r.mSendLevel[o];
                moved.mSendOn[n] = r.mSendOn[o];
                moved.mSendPan[n] = r.mSendPan[o];
            }
            else if (IsMatrix(oldType[o]))
            {
                moved.mMatrixSendLevel[n] = r.mMatrixSendLevel[o];
                moved.mMatrixSendOn[n] = r.mMatrixSendOn[o];
                moved.mMatrixSendPan[n] = r.mMatrixSendPan[o];
            }
        }
        r = moved;
    };
    for (sInputChannelSafes& r : mInputs)
        remapSending(r);
    for (sSendingChannelSafes& r : mFXReturns)
        remapSending(r);

    std::unique_ptr<sMixChannelSafes[]> mixes(new sMixChannelSafes[MIXES]());
    for (int o = 0; o < MIXES; ++o)
    {
        const int n = map[o];
        if (n < 0)
            continue;
        const sMixChannelSafes& from = mMixes[o];
        sMixChannelSafes& to = mixes[n];
        to = from;
        for (UBYTE* flags : SendArrays(to))
            std::memset(flags, 0, MIXES);
        for (int j = 0; j < MIXES; ++j)
        {
            const int k = map[j];
            if (k < 0)
                continue;
            // Only a group sends to auxes and FX sends by itself; every kind feeds matrices.
            if (IsGroup(oldType[o]) && IsAuxOrFXSend(oldType[j]))
            {
                to.mSendLevel[k] = from.mSendLevel[j];
                to.mSendOn[k] = from.mSendOn[j];
                to.mSendPan[k] = from.mSendPan[j];
            }
            to.mMatrixSendLevel[k] = from.mMatrixSendLevel[j];
            to.mMatrixSendOn[k] = from.mMatrixSendOn[j];
            to.mMatrixSendPan[k] = from.mMatrixSendPan[j];
        }
    }
    std::copy(mixes.get(), mixes.get() + MIXES, mMixes);

    // FX sends are numbered mono first: the stereo ones move with the mono count.
    sFXSendSafes sends[FX_SENDS] = {};
    const int monoKept = std::min<int>(old.mMonoFXSends, newConfiguration.mMonoFXSends);
    for (int i = 0; i < monoKept && i < FX_SENDS; ++i)
        sends[i] = mFXSends[i];
    const int stereoKept = std::min<int>(old.mStereoFXSends, newConfiguration.mStereoFXSends);
    for (int s = 0; s < stereoKept; ++s)
    {
        const int from = old.mMonoFXSends + s;
        const int to = newConfiguration.mMonoFXSends + s;
        if (from < FX_SENDS && to < FX_SENDS)
            sends[to] = mFXSends[from];
    }
    std::copy(sends, sends + FX_SENDS, mFXSends);

    mMixerConfiguration = newConfiguration;
}

// --- Part messages -----------------------------------------------------------------------------

namespace
{
// Each part's flags in its message order; one visitor serves the writer and the reader.
struct sInputPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        for (auto& r : block.mInputs)
        {
            VisitInputProcessingFlags(r, f);
            VisitSendingFlags(r, f);
        }
    }
};

struct sMixPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        for (auto& r : block.mMixes)
            VisitMixMessageFlags(r, f);
    }
};

struct sFXUnitPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        VisitFlagBytes(&block.mFXUnits, &block.mFXUnits + 1, f);
    }
};

struct sFXSendPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        VisitFlagBytes(&block.mFXSends, &block.mFXSends + 1, f);
    }
};

struct sFXReturnPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        for (auto& r : block.mFXReturns)
            VisitSendingFlags(r, f);
    }
};

struct sDCAPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        VisitFlagBytes(&block.mDCAs, &block.mDCAs + 1, f);
    }
};

struct sGlobalPart
{
    template <class B, class F>
    void operator()(B& block, F& f) const
    {
        VisitGlobalPart(block, f);
    }
};

template <class V>
void AddPart(const cFilter& block, cJXNetMessage& message, UWORD size, V visit)
{
    message.SetLength(size);
    sFlagWriter out{message.GetPointer(0)};
    visit(block, out);
}

// Reading a part overwrites exactly that part's flags, or nothing when the message is short.
template <class V>
bool GetPart(cFilter& block, const cJXNetMessage& message, int offset, UWORD size, V visit)
{
    if (!CheckPartLength(message, offset, size))
        return false;
    sFlagReader in{message.GetPointer(static_cast<UWORD>(offset))};
    visit(block, in);
    return true;
}
} // namespace

void cStageBoxSceneSafesOrRecallFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetInputMessageSize(), sInputPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetInputSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message,
                                                                                          int offset)
{
    return GetPart(*this, message, offset, GetInputMessageSize(), sInputPart());
}

void cStageBoxSceneSafesOrRecallFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetMixMessageSize(), sMixPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetMixSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message,
                                                                                        int offset)
{
    return GetPart(*this, message, offset, GetMixMessageSize(), sMixPart());
}

void cStageBoxSceneSafesOrRecallFilter::AddFXUnitSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetFXUnitMessageSize(), sFXUnitPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message,
                                                                                           int offset)
{
    return GetPart(*this, message, offset, GetFXUnitMessageSize(), sFXUnitPart());
}

void cStageBoxSceneSafesOrRecallFilter::AddFXSendSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetFXSendMessageSize(), sFXSendPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetFXSendSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message,
                                                                                           int offset)
{
    return GetPart(*this, message, offset, GetFXSendMessageSize(), sFXSendPart());
}

void cStageBoxSceneSafesOrRecallFilter::AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetFXReturnMessageSize(), sFXReturnPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(
    const cJXNetMessage& message, int offset)
{
    if (!GetPart(*this, message, offset, GetFXReturnMessageSize(), sFXReturnPart()))
        return false;
    // Both sides of a stereo return belong to the same DCAs and mute groups.
    for (int r = 1; r < FX_RETURNS; r += 2)
        for (int d = 0; d < DCAS; ++d)
            if (mFXReturns[r].DCAFlag(d) != mFXReturns[r - 1].DCAFlag(d))
                LogError(JX_HERE, "L/R Off");
    return true;
}

void cStageBoxSceneSafesOrRecallFilter::AddDCASceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetDCAMessageSize(), sDCAPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetDCASceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message,
                                                                                        int offset)
{
    return GetPart(*this, message, offset, GetDCAMessageSize(), sDCAPart());
}

void cStageBoxSceneSafesOrRecallFilter::AddGlobalSceneSafesOrRecallFilterToJXNetMessage(cJXNetMessage& message) const
{
    AddPart(*this, message, GetGlobalMessageSize(), sGlobalPart());
}

bool cStageBoxSceneSafesOrRecallFilter::GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(const cJXNetMessage& message,
                                                                                           int offset)
{
    return GetPart(*this, message, offset, GetGlobalMessageSize(), sGlobalPart());
}

void cStageBoxSceneSafesOrRecallFilter::AddMixerConfigurationToJXNetMessage(cJXNetMessage& message) const
{
    message.SetLength(GetMixerConfigurationMessageSize());
    mMixerConfiguration.PackJXNetMessage(message, 0);
}

bool cStageBoxSceneSafesOrRecallFilter::GetMixerConfigurationFromJXNetMessage(const cJXNetMessage& message,
                                                                              int offset)
{
    if (!CheckPartLength(message, offset, GetMixerConfigurationMessageSize()))
        return false;
    sMixerConfigurationSettings configuration;
    configuration.UnpackJXNetMessage(message, static_cast<UWORD>(offset));
    if (!IsUsableConfiguration(configuration))
    {
        LogError(JX_HERE, "Invalid mixer configuration for scene safes");
        return false;
    }
    mMixerConfiguration = configuration;
    return true;
}

// --- Stream ------------------------------------------------------------------------------------

bool cStageBoxSceneSafesOrRecallFilter::Write(QIODevice& device) const
{
    const int length = kPayloadLength[STREAM_VERSION];
    QByteArray payload(length, '\0');
    sFlagWriter out{reinterpret_cast<UBYTE*>(payload.data())};
    for (const sInputChannelSafes& r : mInputs)
    {
        VisitSendingFlags(r, out);
        VisitInputProcessingFlags(r, out);
    }
    for (const sMixChannelSafes& r : mMixes)
        VisitMixStreamFlags(r, out);
    VisitFlagBytes(mFXUnits, mFXUnits + FX_UNITS, out);
    VisitFlagBytes(mFXSends, mFXSends + FX_SENDS, out);
    for (const sSendingChannelSafes& r : mFXReturns)
        VisitSendingFlags(r, out);
    VisitFlagBytes(mDCAs, mDCAs + DCAS, out);
    VisitFlagBytes(&mGlobal, &mGlobal + 1, out);
    VisitFlagBytes(&mLocalInputPreamps, &mLocalInputPreamps + 1, out);
    VisitFlagBytes(&mVarlinPreamps, &mVarlinPreamps + 1, out);
    VisitFlagBytes(&mRemoteControllers, &mRemoteControllers + 1, out);
    VisitFlagBytes(&mVexorUnits, &mVexorUnits + 1, out);
    VisitFlagBytes(&mIOPortPreamps, &mIOPortPreamps + 1, out);
    VisitFlagBytes(mGPIOUnits, mGPIOUnits + GPIO_UNITS, out);
    *out.mOut = STREAM_SENTINEL;

    const char version = static_cast<char>(STREAM_VERSION);
    bool written = device.write(&version, 1) == 1;
    device << mMixerConfiguration;
    written = device.write(payload) == length && written;
    return written;
}

bool cStageBoxSceneSafesOrRecallFilter::Read(QIODevice& device)
{
    const int v = ReadFlagStreamVersion(device, STREAM_VERSION, "StageBox");
    if (v == 0)
        return false;

    const bool configurationIntact = IsConfigurationStreamIntact(device);
    sMixerConfigurationSettings configuration = mMixerConfiguration;
    device >> configuration;
    const int length = kPayloadLength[v];
    if (!IsUsableConfiguration(configuration))
    {
        // Read past the flags so that whatever follows in the stream is still found.
        LogError(JX_HERE, "Invalid mixer configuration for scene safes");
        device.read(length);
        return false;
    }
    mMixerConfiguration = configuration;

    QByteArray payload;
    if (!ReadFlagPayload(device, length, payload))
        return false;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> decoded(new cStageBoxSceneSafesOrRecallFilter());
    decoded->mMixerConfiguration = configuration;
    sFlagReader in{reinterpret_cast<const UBYTE*>(payload.constData())};
    DecodePayload(v, in, *decoded);
    *this = *decoded;
    const bool complete = IsFlagPayloadComplete(payload, in.mPosition, STREAM_SENTINEL, "StageBox");
    return configurationIntact && complete;
}

QIODevice& operator<<(QIODevice& device, const cStageBoxSceneSafesOrRecallFilter& block)
{
    block.Write(device);
    return device;
}

QIODevice& operator>>(QIODevice& device, cStageBoxSceneSafesOrRecallFilter& block)
{
    block.Read(device);
    return device;
}
