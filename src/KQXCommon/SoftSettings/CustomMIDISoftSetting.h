#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

#include <vector>

// A key that sends its own MIDI bytes on press and on release.
class cCustomMIDISoftSetting : public cSoftSetting
{
public:
    static constexpr size_t MAX_MIDI_LENGTH = 15;

    cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    std::vector<UBYTE> mPressString;
    std::vector<UBYTE> mReleaseString;
};
