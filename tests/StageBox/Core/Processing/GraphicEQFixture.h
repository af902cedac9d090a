#pragma once

#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"
#include "StageBox/Core/Processing/GraphicEQUnit.h"

#include "KQXCommon/SubscribeHelpers.h"
#include "ProcessingFixture.h"

#include <cmath>
#include <complex>
#include <set>

// Graphic EQ units of mix channels on the recording rack's mix processor.
class cGraphicEQFixture : public cProcessingFixture
{
protected:
    static constexpr UBYTE MIX_BUS = 0x95;

    static UWORD Base(int mix) { return static_cast<UWORD>(256 * mix + cFPGAMixProc::TAP_GRAPHIC_EQ); }
    static UWORD DirectGain(int mix) { return static_cast<UWORD>(256 * mix + cFPGAMixProc::TAP_GRAPHIC_EQ_2); }
    static UWORD EQGain(int mix) { return static_cast<UWORD>(256 * mix + cFPGAMixProc::TAP_GRAPHIC_EQ_3); }
    // A fader position in dB: offset binary in 1/256 dB.
    static UWORD Fader(double dB) { return static_cast<UWORD>(0x8000 + static_cast<int>(std::lround(dB * 256))); }

    cGraphicEQDriver* MakeDriver(const char* name, int mix, bool forceDefaults = false)
    {
        return Make<cGraphicEQDriver>(name, &mMixProc, Base(mix), DirectGain(mix), EQGain(mix), mStorage.get(),
                                      forceDefaults);
    }
    cGraphicEQUnit* MakeUnit(const char* name, int mix, bool forceDefaults = false)
    {
        return MakeDriver(name, mix, forceDefaults)->GetUnit();
    }

    // The last word written to an address of the mix processor, or -1.
    int64_t MixWord(UWORD address)
    {
        mRack.mManager.ServiceDrivers();
        uint64_t word = 0;
        if (!mRack.mDevice.FindFPGAWord(MIX_BUS, address, &word))
            return -1;
        return static_cast<int64_t>(word & 0xFFFFFFFFu);
    }
    std::vector<cRecordingUSBDevice::sFPGAWord> MixWrites()
    {
        mRack.mManager.ServiceDrivers();
        return mRack.mDevice.FPGAWrites(MIX_BUS);
    }
    // The bands of mix channel mix written since the device was last cleared.
    std::set<int> BandsWritten(int mix)
    {
        std::set<int> bands;
        for (const cRecordingUSBDevice::sFPGAWord& w : MixWrites())
            if (w.mAddress >= Base(mix) && w.mAddress < Base(mix) + 5 * cGraphicEQUnit::BANDS
                && (w.mAddress - Base(mix)) % 5 == 0)
                bands.insert((w.mAddress - Base(mix)) / 5);
        return bands;
    }
    // The processor holds a band as b2, b1, b0, -a2, -a1, the first word marked.
    void ExpectBandWritten(int mix, int band, const ULONG words[5])
    {
        const UWORD at = static_cast<UWORD>(Base(mix) + 5 * band);
        EXPECT_EQ(Masked(static_cast<SLONG>(words[2])) | 1, MixWord(at)) << "band " << band;
        EXPECT_EQ(Masked(static_cast<SLONG>(words[1])), MixWord(at + 1));
        EXPECT_EQ(Masked(static_cast<SLONG>(words[0])), MixWord(at + 2));
        EXPECT_EQ(Masked(static_cast<SLONG>(words[4])), MixWord(at + 3));
        EXPECT_EQ(Masked(static_cast<SLONG>(words[3])), MixWord(at + 4));
    }

    // The gain in dB of a band's five words at a frequency, at 96 kHz.
    static double ResponseDB(const cGraphicEQUnit& unit, int band, double hertz)
    {
        double c[5];
        for (int i = 0; i < 5; ++i)
            c[i] = static_cast<SLONG>(unit.GetWord(band, i)) / 268435456.0;
        const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * hertz / 96000.0);
        const std::complex<double> z2 = z1 * z1;
        // The words carry -a1 and -a2.
        const std::complex<double> h = (c[0] + c[1] * z1 + c[2] * z2) / (1.0 - c[3] * z1 - c[4] * z2);
        return 20.0 * std::log10(std::abs(h));
    }

    // Moves one fader as a screen does and runs the tick after it.
    void MoveAndTick(cGraphicEQUnit& unit, int band, UWORD fader)
    {
        Deliver(unit, static_cast<UWORD>(cGraphicEQUnit::P_FIRST_FADER + band), cPayload().Word(fader));
        unit.ActionTick();
        Drain();
    }
    // A first correction pass, after which the unit knows which gains its words hold.
    void Settle(cGraphicEQUnit& unit)
    {
        MoveAndTick(unit, 0, unit.GetFader(0));
        ClearDevice();
    }

    cFPGAMixProc mMixProc{&mFDSP};
};
