#include "StageBox/Core/FXManagerDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/FX/FXManagerNetObject.h"
#include "StageBox/Core/FXGlobalTapTempo.h"

#include "FXFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using cDrv = cFXManagerDriver;
using cUnit = cFXManagerNetObject;

// Four units of one code-load group on two FX DSPs, ticked by hand on a clock of the test's own.
class FXManagerDriverTest : public cFXFixture
{
protected:
    static constexpr UBYTE SECOND_RING = 1;
    static constexpr int TICK_MS = 20;

    void SetUp() override
    {
        cFXFixture::SetUp();
        cDrv::SetClock([this] { return mNow; });
        mTap = Make<cFXGlobalTapTempo>(&mMonitorDSP, "FX Global Tap Tempo", mStorage.get());
    }
    void TearDown() override
    {
        mDrivers.clear();
        cDrv::SetClock(nullptr);
        cFXFixture::TearDown();
    }

    void MakeUnits(int count)
    {
        for (int i = 0; i < count; ++i)
            mDrivers.push_back(std::make_unique<cDrv>(i < 2 ? &mFXDSP : &mSecondDSP, static_cast<UBYTE>(i), mTap,
                                                      mStorage.get(), nullptr));
        Drain();
    }
    cUnit* Unit(int i) { return mDrivers[i]->GetFXManager(); }

    // One 20 ms tick of every unit, in unit order; returns the time of the tick.
    uint64_t Tick()
    {
        mNow += TICK_MS;
        for (auto& driver : mDrivers)
            driver->GetFXManager()->ActionTick();
        Drain();
        return mNow;
    }
    // Ticks until every unit is idle again (bounded); the time the last one got there.
    uint64_t TickUntilIdle()
    {
        for (int i = 0; i < 100; ++i)
        {
            Tick();
            bool idle = true;
            for (auto& driver : mDrivers)
                idle = idle && driver->GetFXManager()->GetProgramState() == cUnit::PROGRAM_IDLE;
            if (idle)
                return mNow;
        }
        ADD_FAILURE() << "a load did not finish";
        return mNow;
    }

    // A version-4 status block of 124 bytes.
    static cPayload Status(int type, const char* name = "Test")
    {
        cPayload p;
        p.Byte(4).Word(type);
        char text[19] = {};
        std::strncpy(text, name, sizeof text);
        for (char c : text)
            p.Byte(c);
        for (int i = 0; i < 24; ++i)
            p.Word(0);
        p.Word(22);
        for (int i = 0; i < 24; ++i)
            p.Word(0);
        return p.Word(SWORDToUWORD(-1024)).Word(SWORDToUWORD(-1024));
    }

    // Each write to one DSP ring with the time it was made: tests record after every tick.
    struct sTimed
    {
        uint64_t mTime;
        ULONG mCommand;
        ULONG mValue;
    };
    std::vector<sTimed> Record(UBYTE ring)
    {
        mRack.mManager.ServiceDrivers();
        std::vector<sTimed> writes;
        for (const cRecordingUSBDevice::sDSPCommand& c : mRack.mDevice.DSPCommands(FX_BUS))
            if (c.mRing == ring && (c.mCommand & 0xF00000) != 0x700000)
                writes.push_back({mNow, c.mCommand, c.mValue});
        return writes;
    }
    // Ticks until idle, keeping every write of both rings with its tick's time.
    std::vector<sTimed> LoadAndRecord(UBYTE ring)
    {
        std::vector<sTimed> all;
        ClearDevice();
        for (int i = 0; i < 100; ++i)
        {
            Tick();
            for (const sTimed& w : Record(ring))
                all.push_back(w);
            ClearDevice();
            bool idle = true;
            for (auto& driver : mDrivers)
                idle = idle && driver->GetFXManager()->GetProgramState() == cUnit::PROGRAM_IDLE;
            if (idle)
                break;
        }
        return all;
    }
    static int64_t FirstTime(const std::vector<sTimed>& writes, ULONG command, int64_t value = -1)
    {
        for (const sTimed& w : writes)
            if (w.mCommand == command && (value < 0 || w.mValue == static_cast<ULONG>(value)))
                return static_cast<int64_t>(w.mTime);
        return -1;
    }
    static std::vector<ULONG> PAddresses(const std::vector<sTimed>& writes)
    {
        std::vector<ULONG> addresses;
        for (const sTimed& w : writes)
            if ((w.mCommand & 0xFF0000) == WRITE_P)
                addresses.push_back(w.mCommand & 0xFFFF);
        return addresses;
    }

    uint64_t mNow = 1000000;
    cDSPM5637x mSecondDSP{&mFXBus, SECOND_RING};
    cFXGlobalTapTempo* mTap = nullptr;
    std::vector<std::unique_ptr<cDrv>> mDrivers;
};
} // namespace

TEST_F(FXManagerDriverTest, ALoadMutesAtOnceLoadsTheCodeAndUnmutesAfterTwoHundredMilliseconds)
{
    MakeUnits(2);
    const uint64_t start = mNow + TICK_MS;
    const std::vector<sTimed> writes = LoadAndRecord(FX_RING);

    for (int unit : {0, 1})
    {
        const ULONG mute = WRITE_Y | (unit == 0 ? 1540 : 1541);
        EXPECT_EQ(static_cast<int64_t>(start), FirstTime(writes, mute, 0)) << unit;
        const int64_t unmuted = FirstTime(writes, mute, cDrv::UNMUTED);
        ASSERT_GE(unmuted, 0) << unit;
        EXPECT_GE(unmuted - static_cast<int64_t>(start), 200) << unit;
        EXPECT_LT(unmuted - static_cast<int64_t>(start), 260) << unit;
    }
    // 1024 words per unit, even slot at 2048, odd at 3072.
    std::vector<ULONG> expected;
    for (ULONG base : {2048u, 3072u})
        for (ULONG a = 0; a < 1024; ++a)
            expected.push_back(base + a);
    EXPECT_EQ(expected, PAddresses(writes));
    EXPECT_EQ(0, Unit(0)->GetActiveProgramTypeIndex());

    // The slot bit goes off before the code and on after it; the SDRAM pointer is reset at the stop.
    EXPECT_GE(FirstTime(writes, WRITE_X | 87, 0x40000), static_cast<int64_t>(start) + 120);
    EXPECT_GE(FirstTime(writes, WRITE_X | 88, 0x80000), static_cast<int64_t>(start) + 120);
    EXPECT_GE(FirstTime(writes, WRITE_X | 512), static_cast<int64_t>(start) + 120);
}

TEST_F(FXManagerDriverTest, TheOtherPairOfAGroupWaitsForTheCodePath)
{
    MakeUnits(4);
    const uint64_t start = mNow + TICK_MS;
    std::vector<sTimed> first;
    std::vector<sTimed> second;
    ClearDevice();
    for (int i = 0; i < 100; ++i)
    {
        Tick();
        for (const sTimed& w : Record(FX_RING))
            first.push_back(w);
        for (const sTimed& w : Record(SECOND_RING))
            second.push_back(w);
        ClearDevice();
        if (Unit(3)->GetProgramState() == cUnit::PROGRAM_IDLE && Unit(0)->GetProgramState() == cUnit::PROGRAM_IDLE)
            break;
    }
    // All four mute at once; units 0 and 1 load together, 2 and 3 only once both have finished.
    for (ULONG mute : {1540u, 1541u})
    {
        EXPECT_EQ(static_cast<int64_t>(start), FirstTime(first, WRITE_Y | mute, 0));
        EXPECT_EQ(static_cast<int64_t>(start), FirstTime(second, WRITE_Y | mute, 0));
    }
    const int64_t firstCode0 = FirstTime(first, WRITE_P | 2048);
    const int64_t firstCode1 = FirstTime(first, WRITE_P | 3072);
    const int64_t unmute0 = FirstTime(first, WRITE_Y | 1540, cDrv::UNMUTED);
    const int64_t unmute1 = FirstTime(first, WRITE_Y | 1541, cDrv::UNMUTED);
    EXPECT_EQ(firstCode0, firstCode1);
    EXPECT_EQ(unmute0, unmute1);
    const int64_t clear2 = FirstTime(second, WRITE_Y | 2048, 0);
    const int64_t code2 = FirstTime(second, WRITE_P | 2048);
    const int64_t code3 = FirstTime(second, WRITE_P | 3072);
    ASSERT_GE(code2, 0);
    // Unit 2 takes the path on the tick units 0 and 1 finish (it ticks after them).
    EXPECT_GE(clear2, unmute0);
    EXPECT_EQ(code2, code3);
    EXPECT_GE(code2 - unmute0, 80);
    EXPECT_GE(FirstTime(second, WRITE_Y | 1540, cDrv::UNMUTED) - unmute0, 80);
    EXPECT_FALSE(cDrv::IsLoadingCode(0) || cDrv::IsLoadingCode(1) || cDrv::IsLoadingCode(2) || cDrv::IsLoadingCode(3));
}

TEST_F(FXManagerDriverTest, OnlyAChangedTypeLoadsCodeAndAChangeDuringALoadLoadsAgain)
{
    MakeUnits(1);
    TickUntilIdle();

    // The same type: no mute, no code.
    ClearDevice();
    Deliver(*Unit(0), M_ALL_SET_CURRENT_STORE, Status(0, "Same"));
    for (int i = 0; i < 15; ++i)
        Tick();
    EXPECT_EQ(-1, LastFX(WRITE_Y | 1540));
    EXPECT_EQ(0, CountFX(0xFF0000, WRITE_P));

    // A new type arriving while the unit loads is loaded once that load has finished.
    Deliver(*Unit(0), M_ALL_SET_CURRENT_STORE, Status(1, "Bypass"));
    Tick();
    ASSERT_EQ(cUnit::PROGRAM_LOADING, Unit(0)->GetProgramState());
    Deliver(*Unit(0), M_ALL_SET_CURRENT_STORE, Status(6, "Delay"));
    std::vector<sTimed> writes = LoadAndRecord(FX_RING);
    EXPECT_EQ(1, Unit(0)->GetActiveProgramTypeIndex());
    EXPECT_EQ(1024u, PAddresses(writes).size());
    writes = LoadAndRecord(FX_RING);
    EXPECT_EQ(6, Unit(0)->GetActiveProgramTypeIndex());
    EXPECT_EQ(1024u, PAddresses(writes).size());
    EXPECT_GE(FirstTime(writes, WRITE_Y | 1540, 0), 0);
}

TEST_F(FXManagerDriverTest, ALoadSetsThePresetBandsOfItsProgram)
{
    MakeUnits(1);
    TickUntilIdle();
    Deliver(*Unit(0), M_ALL_SET_CURRENT_STORE, Status(39, "Dimension Chorus"));
    TickUntilIdle();
    ASSERT_EQ(39, Unit(0)->GetActiveProgramTypeIndex());
    struct sBand
    {
        UWORD mFrequency, mQ;
        ULONG mType;
    } const expected[] = {{21398, 192, 0}, {21398, 192, 0}, {19028, 256, 8}, {19028, 256, 8},
                          {54251, 256, 3}, {54251, 256, 3}, {36707, 256, 0}, {36707, 256, 0}};
    for (UBYTE band = 0; band < 8; ++band)
    {
        const cUnit::sPEQBand& b = Unit(0)->GetPEQBand(band);
        EXPECT_EQ(0x8000, b.mGain) << int(band);
        EXPECT_EQ(expected[band].mFrequency, b.mFrequency) << int(band);
        EXPECT_EQ(expected[band].mQ, b.mQ) << int(band);
        EXPECT_EQ(expected[band].mType, b.mType) << int(band);
    }
    // Bands 8 to 11 keep their construction settings.
    EXPECT_EQ(617, Unit(0)->GetPEQBand(8).mQ);
}

TEST_F(FXManagerDriverTest, TheOffsetRampStepsOncePerCallAndNeverWhileLoading)
{
    MakeUnits(1);
    cDrv& driver = *mDrivers[0];
    Tick();
    ASSERT_EQ(cUnit::PROGRAM_LOADING, Unit(0)->GetProgramState());
    EXPECT_EQ(cDrv::RAMP_NONE, driver.NewOffsetRampState());
    TickUntilIdle();

    std::vector<int> steps;
    for (int i = 0; i < 6; ++i)
        steps.push_back(driver.NewOffsetRampState());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 5}), steps);
    EXPECT_EQ(cUnit::PROGRAM_RAMPING, Unit(0)->GetProgramState());
}

TEST_F(FXManagerDriverTest, OnlyAnInsertedUnitWritesItsOwnGains)
{
    MakeUnits(2);
    const int64_t off = static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(0x8001), 0, 0));
    const int64_t unity = static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(0, 0, 0));
    const int64_t minus4 = static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(-1024, 0, 0));
    EXPECT_EQ(off, LastFX(WRITE_Y | 1552));
    EXPECT_EQ(unity, LastFX(WRITE_Y | 1553));

    // A bypassed unit's gain changes stay off the DSP.
    ClearDevice();
    Deliver(*Unit(1), cUnit::P_DRY_GAIN, cPayload().Word(SWORDToUWORD(-2048)));
    EXPECT_EQ(-1, LastFX(WRITE_Y | 1552));

    mDrivers[1]->SetWetDryBypass(0);
    EXPECT_EQ(static_cast<int64_t>(static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(-2048, 0, 0))), LastFX(WRITE_Y | 1552));
    EXPECT_EQ(minus4, LastFX(WRITE_Y | 1553));
    EXPECT_EQ(-1, LastFX(WRITE_Y | 1550));
    mDrivers[1]->SetWetDryBypass(1);
    EXPECT_EQ(off, LastFX(WRITE_Y | 1552));
    EXPECT_EQ(unity, LastFX(WRITE_Y | 1553));
}
