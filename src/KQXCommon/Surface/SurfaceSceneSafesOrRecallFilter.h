#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/FlagRecord.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

class cJXNetMessage;
class QIODevice;

struct sSurfaceGlobalSafes : sCompleteFlagRecord<sSurfaceGlobalSafes>
{
    UBYTE mIOPortSetup[2];  // option cards in the surface's I/O ports 4 and 5
    UBYTE mStripAssigns[3]; // left, middle and right strip sections
    UBYTE mSurfaceIllumination;
    UBYTE mOutputPolarity;
    UBYTE mSourceSelectors;
};
static_assert(sizeof(sSurfaceGlobalSafes) == 8, "surface global record size");

struct sMIDIStripSafes : sCompleteFlagRecord<sMIDIStripSafes>
{
    UBYTE mMIDI;
    UBYTE mNameColour;
};
static_assert(sizeof(sMIDIStripSafes) == 2, "MIDI strip record size");

// Pages 1..3 of each soft-rotary section; a surface with one section uses the left pages.
struct sSoftRotarySafes : sCompleteFlagRecord<sSoftRotarySafes>
{
    UBYTE mLeftPages[3];
    UBYTE mRightPages[3];
};
static_assert(sizeof(sSoftRotarySafes) == 6, "soft rotary record size");

// The surface's counterpart of the rack block: one flag per recallable group that lives in
// the surface. It serves the surface's global safes, each surface scene's recall filter,
// the role filters, update scopes and the screens' copies. It carries no mixer
// configuration. A plain value, copied with one memory copy; like its records it is
// nothing but flags, so it is cleared, merged and compared byte by byte as they are.
class cSurfaceSceneSafesOrRecallFilter : public sFlagRecord<cSurfaceSceneSafesOrRecallFilter>
{
public:
    static constexpr int SOFT_KEYS = 26;
    static constexpr int MIDI_STRIPS = 32;
    static constexpr int GPIO_UNITS = 8;
    static constexpr UWORD MESSAGE_SIZE = 576;
    static constexpr UBYTE STREAM_VERSION = 9;
    static constexpr UBYTE STREAM_SENTINEL = 0x92;

    // Every flag clear.
    cSurfaceSceneSafesOrRecallFilter();

    bool IsAnyFlagSet() const { return IsAnySet(); }

    // The whole block as one message from the offset, which both advance by 576. The
    // caller sets the message length; a message too short for the block is refused and
    // reported, and nothing is written or read.
    static UWORD GetMessageSize() { return MESSAGE_SIZE; }
    bool AddToJXNetMessage(cJXNetMessage& message, int& offset) const;
    bool GetFromJXNetMessage(const cJXNetMessage& message, int& offset);

    // Stream form. The writer answers whether every write was taken; the reader, which
    // takes every version from 1 on, whether it read a whole, valid block.
    bool Write(QIODevice& device) const;
    bool Read(QIODevice& device);

    UBYTE* GetData() { return reinterpret_cast<UBYTE*>(this); }
    const UBYTE* GetData() const { return reinterpret_cast<const UBYTE*>(this); }

    sSurfaceGlobalSafes mGlobal;
    UBYTE mSoftKeys[SOFT_KEYS];
    sMIDIStripSafes mMIDIStrips[MIDI_STRIPS];
    UBYTE mLocalInputPreamps[8];
    UBYTE mVarlinPreamps[32];
    UBYTE mIOPortPreamps[2][128]; // ports A and B
    sRemoteControllerSafes mRemoteControllers;
    sSoftRotarySafes mSoftRotaries;
    sGPIOUnitSafes mGPIOUnits[GPIO_UNITS];
};

static_assert(sizeof(cSurfaceSceneSafesOrRecallFilter) == 576, "surface scene safes block size");

QIODevice& operator<<(QIODevice& device, const cSurfaceSceneSafesOrRecallFilter& block);
QIODevice& operator>>(QIODevice& device, cSurfaceSceneSafesOrRecallFilter& block);
