#include "StageBox/Core/FX/FXManagerNetObject.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/FXProgramDefine.h"

#include "../Processing/ProcessingFixture.h"
#include "support/ConnectionTableFixture.h"
#include "support/PeerClient.h"
#include "support/WaitFor.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using cUnit = cFXManagerNetObject;

UWORD StepValue(int step)
{
    return static_cast<UWORD>(0x8000 + 16 * step);
}

UWORD Index(ULONG program, ULONG type, ULONG subType = 0)
{
    return cFXProgramDefine::GetParameterIndex(static_cast<eIFXDSPProgType>(program),
                                               static_cast<eIFXDSPParamType>(type),
                                               static_cast<eIFXDSPParamSubType>(subType));
}

UWORD FrequencyCode(double hertz)
{
    return static_cast<UWORD>(FrequencyToUWORD(hertz));
}

// A status block of any version, built field by field.
struct sStatus
{
    UBYTE mVersion = 4;
    UWORD mType = 0;
    std::string mName = "Test";
    UWORD mValues[48] = {};
    UWORD mMix = 22;
    UWORD mWet = 0x8000;
    UWORD mDry = 0x8000;

    cPayload Payload() const
    {
        cPayload p;
        p.Byte(mVersion).Word(mType);
        for (size_t i = 0; i < 19; ++i)
            p.Byte(i < mName.size() ? mName[i] : 0);
        for (int i = 0; i < 24; ++i)
            p.Word(mValues[i]);
        if (mVersion >= 2)
            p.Word(mMix);
        if (mVersion >= 3)
            for (int i = 24; i < 48; ++i)
                p.Word(mValues[i]);
        if (mVersion >= 4)
            p.Word(mWet).Word(mDry);
        return p;
    }
};

class FXManagerNetObjectTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        cFXManagerDriver::SetClock([this] { return mNow; });
        mUnit = MakeUnit();
        mUI = Make<cRecordingObject>("FX Screen", cUnit::NUMBER_OF_PARAMETERS + 0x100);
        mUI->mEchoSets = false;
        mOther = Make<cRecordingObject>("FX Library", cUnit::NUMBER_OF_PARAMETERS + 0x100);
        mOther->mEchoSets = false;
    }

    void TearDown() override
    {
        cProcessingFixture::TearDown();
        cFXManagerDriver::SetClock(nullptr);
    }

    // One tick, then the load's two waits on the clock.
    void RunLoad()
    {
        mUnit->ActionTick();
        mNow += 120;
        mUnit->ActionTick();
        mNow += 80;
        mUnit->ActionTick();
    }

    cUnit* MakeUnit() { return Make<cUnit>("FX Manager 01", nullptr, nullptr, 0, nullptr, mStorage.get(), nullptr); }

    void Subscribe(std::initializer_list<UWORD> methods, cRecordingObject* to = nullptr)
    {
        for (UWORD method : methods)
        {
            SubscribeLocally(mUnit, method, mUI);
            SubscribeLocally(mUnit, method, mOther);
        }
        (void)to;
        Drain();
        mUI->Clear();
        mOther->Clear();
    }

    void Load(const sStatus& status)
    {
        Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, status.Payload());
        RunLoad();
    }

    // Sends a value as the screen would.
    void SetValue(UWORD index, UWORD value)
    {
        Deliver(*mUnit, static_cast<UWORD>(cUnit::P_VALUE + index), cPayload().Word(value), mUI->GetHandle());
    }

    cJXNetMessage ReadStatus()
    {
        mUI->Clear();
        Deliver(*mUnit, M_ALL_GET_CURRENT_STORE, cPayload(), mUI->GetHandle());
        for (const cJXNetMessage& m : mUI->Received())
            if (m.mMethod == M_REPLY_OK)
                return m;
        return cJXNetMessage();
    }

    // The values one recorder heard for one method, in order.
    static std::vector<UWORD> Heard(cRecordingObject* who, UWORD method)
    {
        std::vector<UWORD> values;
        for (const cJXNetMessage& m : who->Received())
            if (m.mMethod == method && m.mLength >= 2)
                values.push_back(m.GetUWORD(0));
        return values;
    }

    cLogCapture mLog;
    uint64_t mNow = 1000;
    cUnit* mUnit = nullptr;
    cRecordingObject* mUI = nullptr;
    cRecordingObject* mOther = nullptr;
};
} // namespace

TEST_F(FXManagerNetObjectTest, AFreshUnitHoldsTheEmptyRackAndLoadsItOnTheFirstTick)
{
    const cJXNetMessage status = ReadStatus();
    ASSERT_EQ(cUnit::STATUS_LENGTH, status.mLength);
    EXPECT_EQ(2, status.GetUBYTE(0));
    EXPECT_EQ(0, status.GetUWORD(1));
    EXPECT_STREQ("Empty Rack", reinterpret_cast<const char*>(status.GetPointer(3)));
    for (UWORD i = 0; i < 24; ++i)
    {
        EXPECT_EQ(0, status.GetUWORD(22 + 2 * i));
        EXPECT_EQ(0, status.GetUWORD(72 + 2 * i));
    }
    EXPECT_EQ(22, status.GetUWORD(70));
    EXPECT_EQ(0x7C00, status.GetUWORD(120));
    EXPECT_EQ(0x7C00, status.GetUWORD(122));

    EXPECT_EQ(cUnit::NO_PROGRAM, mUnit->GetActiveProgramTypeIndex());
    EXPECT_TRUE(mUnit->IsProgramChangePending());
    mUnit->ActionTick();
    EXPECT_FALSE(mUnit->IsProgramChangePending());
    EXPECT_EQ(cUnit::PROGRAM_LOADING, mUnit->GetProgramState());
    mNow += 120;
    mUnit->ActionTick();
    mNow += 80;
    mUnit->ActionTick();
    EXPECT_EQ(cUnit::PROGRAM_IDLE, mUnit->GetProgramState());
    EXPECT_EQ(0u, mUnit->GetActiveProgramTypeIndex());
}

TEST_F(FXManagerNetObjectTest, TheStoredProgramOutlivesARestart)
{
    sStatus status;
    status.mType = IFX_PROG_DELAY;
    status.mValues[Index(IFX_PROG_DELAY, 215, 89)] = 750;
    status.mMix = 30;
    status.mWet = 0x7000;
    Load(status);
    Destroy(mUnit);
    OpenStorage();
    mUnit = MakeUnit();
    const cJXNetMessage again = ReadStatus();
    EXPECT_EQ(4, again.GetUBYTE(0));
    EXPECT_EQ(IFX_PROG_DELAY, again.GetUWORD(1));
    EXPECT_STREQ("Test", reinterpret_cast<const char*>(again.GetPointer(3)));
    EXPECT_EQ(750, mUnit->GetStoredValue(static_cast<UBYTE>(Index(IFX_PROG_DELAY, 215, 89))));
    EXPECT_EQ(30, again.GetUWORD(70));
    EXPECT_EQ(0x7000, again.GetUWORD(120));
}

TEST_F(FXManagerNetObjectTest, OlderStatusVersionsTakeTheCrossfadeLawAndReportVersionFour)
{
    struct sCase
    {
        UBYTE mVersion;
        UWORD mMix;
        UWORD mExpectedMix;
        SWORD mDry;
        SWORD mWet;
    };
    const sCase cases[] = {
        {1, 40, 22, -1024, -1024},
        {2, 10, 10, -409, -3584},
        {3, 0, 0, 0, -32767},
        // Beyond the law's 45 steps: held at fully wet, not read past the table.
        {2, 60, 44, -32767, 0},
        {3, 0xFFFF, 44, -32767, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << int(c.mVersion) << " mix " << c.mMix);
        sStatus status;
        status.mVersion = c.mVersion;
        status.mType = IFX_PROG_DELAY;
        status.mMix = c.mMix;
        for (int i = 24; i < 48; ++i)
            status.mValues[i] = 0x8010;
        Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, status.Payload());
        const cJXNetMessage reply = ReadStatus();
        EXPECT_EQ(4, reply.GetUBYTE(0));
        EXPECT_EQ(c.mExpectedMix, reply.GetUWORD(70));
        EXPECT_EQ(c.mDry, mUnit->GetDryGain());
        EXPECT_EQ(c.mWet, mUnit->GetWetGain());
        EXPECT_EQ(SWORDToUWORD(c.mWet), reply.GetUWORD(120));
        EXPECT_EQ(SWORDToUWORD(c.mDry), reply.GetUWORD(122));
        if (c.mVersion < 3)
        {
            for (int i = 24; i < 48; ++i)
                EXPECT_EQ(0, mUnit->GetStoredValue(static_cast<UBYTE>(i))) << i;
        }
    }
}

TEST_F(FXManagerNetObjectTest, AStatusIsInformedInOrderAndSkipsOnlyTheSenderOfAWholeStatus)
{
    Subscribe({cUnit::P_STATUS, cUnit::P_PROGRAM_TYPE, cUnit::P_PROGRAM_NAME, cUnit::P_RANGE, cUnit::P_VALUE,
               cUnit::P_WET_DRY_MIX, cUnit::P_WET_GAIN, cUnit::P_DRY_GAIN});
    sStatus status;
    status.mType = IFX_PROG_BUCKET_BRIGADE;
    Deliver(*mUnit, cUnit::P_STATUS, status.Payload(), mUI->GetHandle());
    EXPECT_TRUE(mUI->Received().empty());
    const std::vector<UWORD> methods = mOther->ReceivedMethods();
    const std::vector<UWORD> expected = {cUnit::P_STATUS, cUnit::P_PROGRAM_TYPE, cUnit::P_PROGRAM_NAME,
                                         cUnit::P_RANGE, cUnit::P_VALUE, cUnit::P_WET_DRY_MIX, cUnit::P_WET_GAIN,
                                         cUnit::P_DRY_GAIN};
    EXPECT_EQ(expected, methods);
    EXPECT_EQ(cUnit::STATUS_LENGTH, mOther->Received()[0].mLength);
    EXPECT_EQ(IFX_PROG_BUCKET_BRIGADE, mOther->Received()[1].GetUWORD(0));
    EXPECT_EQ(5, mOther->Received()[3].mLength);

    // A scene recall (method 10) comes from nobody: every subscriber hears it.
    mOther->Clear();
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, status.Payload(), mUI->GetHandle());
    EXPECT_EQ(expected.size(), mUI->Received().size());
    EXPECT_EQ(expected.size(), mOther->Received().size());
}

TEST_F(FXManagerNetObjectTest, BadStatusesChangeNothing)
{
    sStatus status;
    status.mType = IFX_PROG_DELAY;
    cPayload unknown;
    unknown.Byte(7).Word(IFX_PROG_DELAY);
    for (int i = 0; i < 121; ++i)
        unknown.Byte(0);
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, unknown);
    EXPECT_TRUE(mLog.Contains("SetStatus unhandled version number: 7"));

    cPayload shortBlock;
    const cPayload whole = status.Payload();
    const std::vector<UBYTE>& full = whole.Bytes();
    for (size_t i = 0; i < 100; ++i)
        shortBlock.Byte(full[i]);
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, shortBlock);
    EXPECT_EQ(0u, mUnit->GetProgramType());

    // A type beyond the table is the empty rack.
    status.mType = 40;
    status.mValues[0] = 0x1234;
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, status.Payload());
    EXPECT_EQ(0u, mUnit->GetProgramType());
    EXPECT_EQ(0, mUnit->GetStoredValue(0));
    status.mVersion = 1;
    status.mMix = 5;
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, status.Payload());
    EXPECT_EQ(22, mUnit->GetWetDryMix());
    EXPECT_EQ(4, ReadStatus().GetUBYTE(0));
}

TEST_F(FXManagerNetObjectTest, ASafeUnitIgnoresAConditionalRecall)
{
    sStatus status;
    status.mType = IFX_PROG_ECHO;
    mUnit->SetSafe(1);
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status.Payload());
    EXPECT_EQ(0u, mUnit->GetProgramType());
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, status.Payload());
    EXPECT_EQ(IFX_PROG_ECHO, mUnit->GetProgramType());
    mUnit->SetSafe(0);
    status.mType = IFX_PROG_DELAY;
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status.Payload());
    EXPECT_EQ(IFX_PROG_DELAY, mUnit->GetProgramType());
}

TEST_F(FXManagerNetObjectTest, ProgramTypeAndRangesAreNotSettableButPassedOn)
{
    Subscribe({cUnit::P_PROGRAM_TYPE, cUnit::P_RANGE});
    Deliver(*mUnit, cUnit::P_PROGRAM_TYPE, cPayload().Word(IFX_PROG_ECHO), mUI->GetHandle());
    Deliver(*mUnit, cUnit::P_RANGE, cPayload().Word(1).Word(2).Byte(0), mUI->GetHandle());
    EXPECT_EQ(0u, mUnit->GetProgramType());
    EXPECT_FALSE(mUnit->IsProgramChangePending() && mUnit->GetNewProgramTypeIndex() != 0);
    EXPECT_EQ(std::vector<UWORD>{IFX_PROG_ECHO}, Heard(mOther, cUnit::P_PROGRAM_TYPE));
    EXPECT_EQ(std::vector<UWORD>{1}, Heard(mOther, cUnit::P_RANGE));
    EXPECT_TRUE(Heard(mUI, cUnit::P_PROGRAM_TYPE).empty());
    EXPECT_EQ(2, mLog.Count("FXManager control parameters setting - NYI", 1));
    EXPECT_TRUE(mLog.Contains("Method 0x1000, Length 0x2", 1));
}

TEST_F(FXManagerNetObjectTest, AValueOutOfRangeIsStoredAtTheLimitAndEchoedToItsSender)
{
    Load([] {
        sStatus s;
        s.mType = IFX_PROG_DELAY;
        s.mValues[Index(IFX_PROG_DELAY, 215, 89)] = 100;
        return s;
    }());
    const UWORD delay = Index(IFX_PROG_DELAY, 215, 90);
    Subscribe({static_cast<UWORD>(cUnit::P_VALUE + delay)});

    SetValue(delay, 3000);
    EXPECT_EQ(2700, mUnit->GetStoredValue(static_cast<UBYTE>(delay)));
    EXPECT_TRUE(mUnit->IsParameterChanged(static_cast<UBYTE>(delay)));
    EXPECT_EQ(std::vector<UWORD>{2700}, Heard(mUI, cUnit::P_VALUE + delay));
    EXPECT_EQ(std::vector<UWORD>{2700}, Heard(mOther, cUnit::P_VALUE + delay));

    mUI->Clear();
    mOther->Clear();
    SetValue(delay, 1200);
    EXPECT_EQ(1200, mUnit->GetStoredValue(static_cast<UBYTE>(delay)));
    EXPECT_TRUE(Heard(mUI, cUnit::P_VALUE + delay).empty());
    EXPECT_EQ(std::vector<UWORD>{1200}, Heard(mOther, cUnit::P_VALUE + delay));

    // Too short to carry a value: dropped.
    Deliver(*mUnit, static_cast<UWORD>(cUnit::P_VALUE + delay), cPayload().Byte(1), mUI->GetHandle());
    EXPECT_EQ(1200, mUnit->GetStoredValue(static_cast<UBYTE>(delay)));
}

TEST_F(FXManagerNetObjectTest, AChangedValueReachesThePendingSetOnTheNextIdleTick)
{
    Load([] {
        sStatus s;
        s.mType = IFX_PROG_DELAY;
        s.mValues[Index(IFX_PROG_DELAY, 215, 89)] = 100;
        return s;
    }());
    const UBYTE delay = static_cast<UBYTE>(Index(IFX_PROG_DELAY, 215, 90));
    SetValue(delay, 640);
    EXPECT_EQ(0, mUnit->GetActiveValue(delay) == 640);
    mLog.Clear();
    mUnit->ActionTick();
    EXPECT_EQ(640, mUnit->GetActiveValue(delay));
    EXPECT_FALSE(mUnit->IsParameterChanged(delay));
    // No processor consumed it yet: the idle check clears and reports it.
    EXPECT_FALSE(mUnit->IsParameterPending(delay));
    EXPECT_TRUE(mLog.Contains("mParameterPendingChange not invalidated, PROGRAM_IDLE, Index: " +
                              std::to_string(delay) + "  Type: 215, SubType: 90"));
}

TEST_F(FXManagerNetObjectTest, TheLowCutMovesTheUnitsOwnFilterBand)
{
    ULONG program = IFX_NUMBER_OF_PROG_TYPES;
    for (ULONG p = 0; p < 40 && program == IFX_NUMBER_OF_PROG_TYPES; ++p)
        if (cFXProgramDefine::HasParameter(static_cast<eIFXDSPProgType>(p), static_cast<eIFXDSPParamType>(5),
                                           IFX_NO_SPARAM))
            program = p;
    ASSERT_LT(program, 40u);
    const UWORD lowCut = Index(program, 5);
    sStatus status;
    status.mType = static_cast<UWORD>(program);
    status.mValues[lowCut] = 20000;
    Load(status);
    mUnit->ActionTick();
    EXPECT_EQ(20000, mUnit->GetPEQBand(4).mFrequency);
    EXPECT_EQ(4u, mUnit->GetPEQBand(4).mType);
    EXPECT_FALSE(mUnit->IsParameterPending(static_cast<UBYTE>(lowCut)));

    SetValue(lowCut, 10698);
    mUnit->ActionTick();
    EXPECT_EQ(0u, mUnit->GetPEQBand(4).mType);
    EXPECT_EQ(0x8000, mUnit->GetPEQBand(4).mGain);
}

TEST_F(FXManagerNetObjectTest, NameMixGainsAndMonitorSelections)
{
    Subscribe({cUnit::P_PROGRAM_NAME, cUnit::P_WET_DRY_MIX, cUnit::P_WET_GAIN});
    cPayload longName;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXY"))
        longName.Byte(c);
    Deliver(*mUnit, cUnit::P_PROGRAM_NAME, longName, mUI->GetHandle());
    const cJXNetMessage status = ReadStatus();
    EXPECT_EQ(0, std::memcmp(status.GetPointer(3), "ABCDEFGHIJKLMNOPQRS", 19));
    EXPECT_EQ(1u, Heard(mOther, cUnit::P_PROGRAM_NAME).size());

    // The mix alone does not recompute the gains.
    Deliver(*mUnit, cUnit::P_WET_DRY_MIX, cPayload().Word(0), mUI->GetHandle());
    Deliver(*mUnit, cUnit::P_WET_GAIN, cPayload().Word(0x7000), mUI->GetHandle());
    EXPECT_EQ(0, mUnit->GetWetDryMix());
    EXPECT_EQ(-0x1000, mUnit->GetWetGain());
    EXPECT_EQ(-1024, mUnit->GetDryGain());
    EXPECT_EQ(std::vector<UWORD>{0x7000}, Heard(mOther, cUnit::P_WET_GAIN));

    Deliver(*mUnit, cUnit::P_MONITOR_SELECTION_0, cPayload().Byte(13).Byte(5));
    Deliver(*mUnit, cUnit::P_MONITOR_SELECTION_1, cPayload().Byte(4).Byte(1).Byte(2).Byte(3));
    EXPECT_EQ(13, mUnit->GetMonitorSourceType(0));
    EXPECT_EQ(5, mUnit->GetMonitorFXNum(0));
    EXPECT_EQ(4, mUnit->GetMonitorSourceType(1));
    EXPECT_EQ(0, mUnit->GetMonitorFXNum(1));
}

TEST_F(FXManagerNetObjectTest, TrackingAnswersOnlyAfterAChange)
{
    auto absolute = [this] {
        mUI->Clear();
        Deliver(*mUnit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, cPayload(), mUI->GetHandle());
        return mUI->Received().empty() ? cJXNetMessage() : mUI->Received().back();
    };
    EXPECT_EQ(M_REPLY_OK, absolute().mMethod);
    Deliver(*mUnit, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    const cJXNetMessage none = absolute();
    EXPECT_EQ(M_REPLY_FAIL, none.mMethod);
    EXPECT_EQ(0, none.mLength);
    Deliver(*mUnit, cUnit::P_WET_DRY_MIX, cPayload().Word(30));
    const cJXNetMessage changed = absolute();
    EXPECT_EQ(M_REPLY_OK, changed.mMethod);
    EXPECT_EQ(cUnit::STATUS_LENGTH, changed.mLength);
}

TEST_F(FXManagerNetObjectTest, ANewSubscriberHearsEachParameterInItsOwnForm)
{
    sStatus status;
    status.mType = IFX_PROG_DELAY;
    Load(status);
    const UWORD delay = Index(IFX_PROG_DELAY, 215, 89);
    const UWORD methods[] = {cUnit::P_PROGRAM_TYPE, cUnit::P_PROGRAM_NAME, static_cast<UWORD>(cUnit::P_RANGE + delay),
                             cUnit::P_DRY_GAIN, cUnit::P_STATUS, cUnit::P_MONITOR_SELECTION_0};
    for (UWORD method : methods)
        SubscribeLocally(mUnit, method, mUI, true);
    Drain();
    std::vector<cJXNetMessage> got;
    for (const cJXNetMessage& m : mUI->Received())
        if (m.mMethod >= PARAMETER_BASE)
            got.push_back(m);
    ASSERT_EQ(5u, got.size());
    EXPECT_EQ(IFX_PROG_DELAY, got[0].GetUWORD(0));
    EXPECT_EQ(19, got[1].mLength);
    ASSERT_EQ(5, got[2].mLength);
    EXPECT_EQ(5, got[2].GetUWORD(0));
    EXPECT_EQ(2700, got[2].GetUWORD(2));
    EXPECT_EQ(0x8000, got[3].GetUWORD(0));
    EXPECT_EQ(cUnit::STATUS_LENGTH, got[4].mLength);
    EXPECT_TRUE(mLog.Contains("IFX Method 1065 undefined at this level"));
}

// Range and linking rules.

TEST_F(FXManagerNetObjectTest, GatedVerbTimesShareTheirTotal)
{
    const UWORD attack = Index(IFX_PROG_GATED_VERB, 54);
    const UWORD hold = Index(IFX_PROG_GATED_VERB, 55);
    const UWORD release = Index(IFX_PROG_GATED_VERB, 56);
    sStatus status;
    status.mType = IFX_PROG_GATED_VERB;
    status.mValues[attack] = StepValue(200);
    status.mValues[hold] = StepValue(200);
    Load(status);
    Subscribe({static_cast<UWORD>(cUnit::P_VALUE + release)});
    SetValue(release, StepValue(200));
    EXPECT_EQ(StepValue(100), mUnit->GetStoredValue(static_cast<UBYTE>(release)));
    EXPECT_EQ(std::vector<UWORD>{StepValue(100)}, Heard(mUI, cUnit::P_VALUE + release));

    // A status only clamps, so the other two can already exceed the total.
    status.mValues[attack] = StepValue(400);
    status.mValues[hold] = StepValue(300);
    Load(status);
    SetValue(release, StepValue(50));
    EXPECT_EQ(StepValue(0), mUnit->GetStoredValue(static_cast<UBYTE>(release)));
    EXPECT_TRUE(mLog.Contains("GV Release exceeding Gated Verb Total", 1));
    EXPECT_TRUE(mLog.Contains("(Atk=400 Hld=300 Rel=0 ) time of 500ms", 1));
}

TEST_F(FXManagerNetObjectTest, CrossoversPushTheirNeighboursAndArePulledBackAtALimit)
{
    const UBYTE f0 = static_cast<UBYTE>(Index(IFX_PROG_MULTI_BC_FOUR, 126));
    const UBYTE f1 = static_cast<UBYTE>(Index(IFX_PROG_MULTI_BC_FOUR, 127));
    const UBYTE f2 = static_cast<UBYTE>(Index(IFX_PROG_MULTI_BC_FOUR, 128));
    sStatus status;
    status.mType = IFX_PROG_MULTI_BC_FOUR;
    status.mValues[f0] = FrequencyCode(100);
    status.mValues[f1] = FrequencyCode(1000);
    status.mValues[f2] = FrequencyCode(3000);
    Load(status);
    Subscribe({static_cast<UWORD>(cUnit::P_VALUE + f1), static_cast<UWORD>(cUnit::P_VALUE + f2),
               static_cast<UWORD>(cUnit::P_RANGE + f2)});

    // F1 at 2 kHz pushes F2 to 2.414 x 2 kHz, announced with its range.
    SetValue(f1, FrequencyCode(2000));
    EXPECT_EQ(FrequencyCode(2.414 * UWORDToFrequency(FrequencyCode(2000))), mUnit->GetStoredValue(f2));
    EXPECT_EQ(1u, Heard(mOther, cUnit::P_RANGE + f2).size());
    EXPECT_EQ(std::vector<UWORD>{mUnit->GetStoredValue(f2)}, Heard(mOther, cUnit::P_VALUE + f2));
    EXPECT_NEAR(2000.0, UWORDToFrequency(mUnit->GetStoredValue(f1)), 2.0);
    EXPECT_EQ(FrequencyCode(100), mUnit->GetStoredValue(f0));

    // F1 at 10 kHz would push F2 past 18 kHz: F2 stops at its maximum, F1 is pulled back.
    mUI->Clear();
    const sIFXDSPParamTypeInfo f2Type = cFXProgramDefine::GetParameterTypeInfo(static_cast<eIFXDSPParamType>(128));
    SetValue(f1, FrequencyCode(10000));
    EXPECT_EQ(f2Type.mMaximum, mUnit->GetStoredValue(f2));
    const UWORD pulledBack = FrequencyCode(0.414 * UWORDToFrequency(f2Type.mMaximum));
    EXPECT_EQ(pulledBack, mUnit->GetStoredValue(f1));
    EXPECT_EQ(std::vector<UWORD>{pulledBack}, Heard(mUI, cUnit::P_VALUE + f1));

    // F0 raised near F1 pushes F1 and then F2, which is already at its limit.
    SetValue(f0, FrequencyCode(5000));
    EXPECT_GE(UWORDToFrequency(mUnit->GetStoredValue(f1)) * 1.001,
              2.414 * UWORDToFrequency(mUnit->GetStoredValue(f0)));
    EXPECT_EQ(f2Type.mMaximum, mUnit->GetStoredValue(f2));
}

TEST_F(FXManagerNetObjectTest, TapNotesStayWithinTheLongestDelay)
{
    const UBYTE delay = static_cast<UBYTE>(Index(IFX_PROG_BUCKET_BRIGADE, 202, 87));
    const UBYTE note1 = static_cast<UBYTE>(Index(IFX_PROG_BUCKET_BRIGADE, 210, 87));
    const UBYTE note2 = static_cast<UBYTE>(Index(IFX_PROG_BUCKET_BRIGADE, 210, 88));
    const UBYTE mode = static_cast<UBYTE>(Index(IFX_PROG_BUCKET_BRIGADE, 211));
    sStatus status;
    status.mType = IFX_PROG_BUCKET_BRIGADE;
    status.mValues[delay] = 1000;
    status.mValues[note1] = StepValue(3);
    status.mValues[note2] = StepValue(5);
    status.mValues[mode] = StepValue(1);
    Load(status);
    Subscribe({static_cast<UWORD>(cUnit::P_VALUE + note1), static_cast<UWORD>(cUnit::P_VALUE + note2)});

    // 1000 ms is 60 BPM: a whole-note triplet (11) is the longest that fits.
    SetValue(note1, StepValue(13));
    EXPECT_EQ(StepValue(11), mUnit->GetStoredValue(note1));
    EXPECT_EQ(std::vector<UWORD>{StepValue(11)}, Heard(mUI, cUnit::P_VALUE + note1));

    // Milliseconds mode sets both notes to a quarter.
    mUI->Clear();
    SetValue(mode, StepValue(0));
    EXPECT_EQ(0x8070, mUnit->GetStoredValue(note1));
    EXPECT_EQ(0x8070, mUnit->GetStoredValue(note2));
    EXPECT_EQ(std::vector<UWORD>{0x8070}, Heard(mUI, cUnit::P_VALUE + note2));

    // A longer first delay (2000 ms, 30 BPM) lowers both notes to 8.
    SetValue(note1, StepValue(11));
    SetValue(note2, StepValue(10));
    SetValue(delay, 2000);
    EXPECT_EQ(StepValue(8), mUnit->GetStoredValue(note1));
    EXPECT_EQ(StepValue(8), mUnit->GetStoredValue(note2));
}

TEST_F(FXManagerNetObjectTest, LockedDelaysFollowTheGlobalTapTimeOnTheNextIdleTick)
{
    cFXGlobalTapTempo* tap = Make<cFXGlobalTapTempo>(nullptr, "FX Global Tap Tempo", mStorage.get());
    Destroy(mUnit);
    mUnit = Make<cUnit>("FX Manager 01", nullptr, nullptr, 0, tap, mStorage.get(), nullptr);
    const UBYTE first = static_cast<UBYTE>(Index(IFX_PROG_DELAY, 215, 89));
    const UBYTE second = static_cast<UBYTE>(Index(IFX_PROG_DELAY, 215, 90));
    const UBYTE lock = static_cast<UBYTE>(Index(IFX_PROG_DELAY, 180));
    sStatus status;
    status.mType = IFX_PROG_DELAY;
    status.mValues[first] = 100;
    status.mValues[second] = 100;
    status.mValues[lock] = StepValue(1);
    Load(status);
    // The status load itself takes the tap time already held.
    EXPECT_EQ(500, mUnit->GetStoredValue(first));
    EXPECT_EQ(500, mUnit->GetStoredValue(second));

    Subscribe({static_cast<UWORD>(cUnit::P_VALUE + first), static_cast<UWORD>(cUnit::P_VALUE + second)});
    Deliver(*tap, PARAMETER_BASE, cPayload().Word(400));
    EXPECT_EQ(500, mUnit->GetStoredValue(first));
    mUnit->ActionTick();
    Drain();
    EXPECT_EQ(400, mUnit->GetStoredValue(first));
    EXPECT_EQ(400, mUnit->GetStoredValue(second));
    EXPECT_EQ(400, mUnit->GetActiveValue(first));
    for (cRecordingObject* who : {mUI, mOther})
    {
        EXPECT_EQ(std::vector<UWORD>{400}, Heard(who, cUnit::P_VALUE + first));
        EXPECT_EQ(std::vector<UWORD>{400}, Heard(who, cUnit::P_VALUE + second));
    }

    // Unlocked, a new tap time leaves the delays alone.
    SetValue(lock, StepValue(0));
    mUnit->ActionTick();
    Deliver(*tap, PARAMETER_BASE, cPayload().Word(300));
    mUnit->ActionTick();
    EXPECT_EQ(400, mUnit->GetStoredValue(first));
    EXPECT_EQ(400, mUnit->GetStoredValue(second));
}

namespace
{
class FXManagerPeerTest : public cConnectionTableFixture
{
};
} // namespace

TEST_F(FXManagerPeerTest, APeerReadsTheStatusAndTheTapTimeOverTheLink)
{
    std::unique_ptr<cFXGlobalTapTempo> tap;
    std::unique_ptr<cFXManagerNetObject> unit;
    std::unique_ptr<cPeerClient> peer;
    std::unique_ptr<cPeerClient> tapPeer;
    {
        cRegistryLocker lock;
        tap = std::make_unique<cFXGlobalTapTempo>(nullptr, "FX Global Tap Tempo", nullptr);
        unit = std::make_unique<cFXManagerNetObject>("FX Manager 01", nullptr, nullptr, 0, tap.get(), nullptr, nullptr);
        peer = std::make_unique<cPeerClient>();
        tapPeer = std::make_unique<cPeerClient>("Tap Peer Client");
    }
    StartDispatch();
    ASSERT_EQ(1, mTable->OutgoingRemoteConnection("127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    {
        cRegistryLocker lock;
        peer->FindObject("127.0.0.1/FX Manager 01");
    }
    ASSERT_TRUE(WaitFor([&] { return peer->Found(); }, 10000));
    EXPECT_NE(0, peer->mConnectionId);
    peer->Request(M_ALL_GET_CURRENT_STORE, 0);
    ASSERT_TRUE(WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 10000));
    const cJXNetMessage reply = peer->Received(M_REPLY_OK)[0];
    ASSERT_EQ(cFXManagerNetObject::STATUS_LENGTH, reply.mLength);
    EXPECT_EQ(2, reply.GetUBYTE(0));
    EXPECT_STREQ("Empty Rack", reinterpret_cast<const char*>(reply.GetPointer(3)));
    EXPECT_EQ(22, reply.GetUWORD(70));
    EXPECT_EQ(0x7C00, reply.GetUWORD(122));

    // A synced subscription to the tap time is answered at once with 500 ms.
    {
        cRegistryLocker lock;
        tapPeer->FindObject("127.0.0.1/FX Global Tap Tempo");
    }
    ASSERT_TRUE(WaitFor([&] { return tapPeer->Found(); }, 10000));
    cJXNetMessage subscribe(10);
    subscribe.mConnectionId = tapPeer->mConnectionId;
    subscribe.mDestination = tapPeer->mHandle;
    subscribe.mSource = tapPeer->GetHandle();
    subscribe.mMethod = M_OBJECT_ADD_TO_INFORM_LIST;
    // The tap tempo answers over its own side of the link, the incoming one.
    subscribe.SetUWORD(2, 0);
    subscribe.SetUWORD(tapPeer->GetHandle(), 2);
    subscribe.SetUWORD(PARAMETER_BASE, 4);
    subscribe.SetUWORD(PARAMETER_BASE, 6);
    subscribe.SetUBYTE(0, 8);
    subscribe.SetUBYTE(1, 9);
    Send(subscribe);
    ASSERT_TRUE(WaitFor([&] { return !tapPeer->Received(PARAMETER_BASE).empty(); }, 10000));
    const cJXNetMessage tapTime = tapPeer->Received(PARAMETER_BASE)[0];
    ASSERT_EQ(2, tapTime.mLength);
    EXPECT_EQ(0x01F4, tapTime.GetUWORD(0));

    mDispatch->Stop();
    cRegistryLocker lock;
    peer.reset();
    tapPeer.reset();
    unit.reset();
    tap.reset();
}
