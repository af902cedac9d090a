#pragma once

#include "JXNet/Core/JXTypes.h"

class cJXNetMessage;
class QTextStream;

// One flag per pair of adjacent inputs: non-zero runs inputs 2i+1 and 2i+2 as one stereo input.
struct sInputConfigurationSettings
{
    static constexpr int NUMBER_OF_PAIRS = 64;
    static constexpr int TEXT_VERSION = 1;

    UBYTE mStereo[NUMBER_OF_PAIRS] = {};

    sInputConfigurationSettings() = default;
    sInputConfigurationSettings(const sInputConfigurationSettings& other) = default;
    sInputConfigurationSettings& operator=(const sInputConfigurationSettings& other);

    bool operator==(const sInputConfigurationSettings& other) const;
    bool operator!=(const sInputConfigurationSettings& other) const { return !(*this == other); }

    static UWORD GetPackedLength() { return NUMBER_OF_PAIRS; }
    UWORD PackJXNetMessage(cJXNetMessage& message, UWORD offset) const;
    UWORD UnpackJXNetMessage(const cJXNetMessage& message, UWORD offset);
};

QTextStream& operator<<(QTextStream& stream, const sInputConfigurationSettings& settings);
QTextStream& operator>>(QTextStream& stream, sInputConfigurationSettings& settings);

// Status of a MADI option card as its drivers read it back.
struct sMADIStatusRecord
{
    UBYTE mBytes[12] = {};
};

// Control byte of the MADI option cards: flags holds four flag bytes, the first in the low byte.
ULONG PackMADIControlByte(ULONG flags, UBYTE number);
// word: 24 bits built from three reply bytes, most significant first.
void UnpackMADIStatusWord(sMADIStatusRecord& record, ULONG word);
