#pragma once

#include "StageBox/Core/Processing/Compressor.h"
#include "StageBox/Core/Processing/CompressorDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "ProcessingFixture.h"

#include <cmath>
#include <string>
#include <vector>

// Compressors of input channels on the recording rack, with a recorder subscribed to every
// parameter.
class cCompressorFixture : public cProcessingFixture
{
protected:
    typedef cCompressor C;
    typedef cCompressorDriver D;
    // The channel flags word, in write lists: the Amplifier76 switch bit lives there.
    static constexpr int SWITCH = -1;

    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mUI = Make<cRecordingObject>("UI", 40);
        mSender = Make<cRecordingObject>("Sender", 40);
    }

    cCompressorDriver* MakeDriver(int c, bool forceDefaults = false)
    {
        const std::string name = "Compressor, Input Channel " + std::to_string(c + 1);
        return Make<cCompressorDriver>(name.c_str(), mStorage.get(), &mInputProc,
                                       mInputProc.GetCompressorMap(static_cast<UBYTE>(c)),
                                       static_cast<UWORD>(128 * c + 0x37), static_cast<UBYTE>(c), forceDefaults);
    }
    // Input 1's compressor, with the recorder hearing every parameter.
    cCompressor* MakeCompressor(bool forceDefaults = false)
    {
        mDriver = MakeDriver(0, forceDefaults);
        mCompressor = mDriver->GetCompressor();
        for (UWORD m = C::M_COMPRESSOR_THRESHOLD; m <= C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ; ++m)
            SubscribeLocal(*mCompressor, *mUI, m);
        Drain();
        ClearDevice();
        return mCompressor;
    }

    // From a control of its own, so the recorder hears what is passed on.
    void Set(UWORD method, const cPayload& payload) { Deliver(*mCompressor, method, payload, mSender->GetHandle()); }
    void SetByte(UWORD method, int value) { Set(method, cPayload().Byte(value)); }
    void SetWord(UWORD method, int value) { Set(method, cPayload().Word(value)); }
    // A GAIN in 1/256 dB, as messages carry it: offset binary.
    void SetGain(UWORD method, int gain) { SetWord(method, SWORDToUWORD(static_cast<SWORD>(gain))); }

    // The last word a slot holds, or -1.
    int64_t Slot(int slot) { return InputWord(mDriver->GetAddress(static_cast<D::eSlot>(slot))); }
    // The slots written since the device was last cleared, in order (SWITCH for the flags).
    std::vector<int> WrittenSlots()
    {
        std::vector<int> written;
        for (const cRecordingUSBDevice::sFPGAWord& w : InputWrites())
        {
            if (w.mAddress == 0xE080)
            {
                written.push_back(SWITCH);
                continue;
            }
            for (int s = 0; s < D::SLOTS; ++s)
                if (s != D::SLOT_AMPLIFIER76_SWITCH_BIT && mDriver->GetAddress(static_cast<D::eSlot>(s)) == w.mAddress)
                    written.push_back(s);
        }
        return written;
    }
    std::vector<cJXNetMessage> Heard(UWORD method) { return ReceivedWithMethod(*mUI, method); }

    // The time helpers worked out here again: one-pole 1 - exp(-K/t), K in single precision.
    static int64_t OnePole(double seconds)
    {
        const double k = static_cast<double>(1.0f / 96000.0f);
        return Masked(static_cast<SLONG>(std::trunc((1.0 - std::exp(-k / seconds)) * 268435456.0)));
    }
    static int64_t Q28(double value) { return Masked(static_cast<SLONG>(std::trunc(value * 268435456.0))); }

    cRecordingObject* mUI = nullptr;
    cRecordingObject* mSender = nullptr;
    cCompressorDriver* mDriver = nullptr;
    cCompressor* mCompressor = nullptr;
};
