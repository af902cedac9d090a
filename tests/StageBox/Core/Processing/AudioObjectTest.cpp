#include "StageBox/Core/Processing/DigitalAttenuator.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "ProcessingFixture.h"

#include <cstring>

// The pattern every processing block follows, shown on the digital attenuator.
namespace
{
constexpr UWORD kTrimAddress = 128 * 7 + 3;
constexpr const char* kName = "Digital Attenuator Input Channel 08";

class AudioObjectTest : public cProcessingFixture
{
protected:
    cDigitalAttenuatorDriver* MakeDriver()
    {
        return Make<cDigitalAttenuatorDriver>(kName, nullptr, 0, mStorage.get(), &mInputProc, kTrimAddress, false);
    }
    UWORD Guard(size_t slot)
    {
        const auto& trace = mStorage->GetAllocationTrace();
        UWORD value = 0;
        std::memcpy(&value, mStorage->GetStartAddress() + trace.at(slot).mOffset, sizeof value);
        return value;
    }
};
} // namespace

TEST_F(AudioObjectTest, AValidBlockIsAppliedAgainAndABrokenOneStartsFromDefaults)
{
    cDigitalAttenuatorDriver* first = MakeDriver();
    Deliver(*first->GetDigitalAttenuator(), cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-768)));
    EXPECT_EQ(cDigitalAttenuator::START_GUARD, Guard(0));
    EXPECT_EQ(cDigitalAttenuator::END_GUARD, Guard(5));
    Destroy(first);

    // Restart on the same memory: the stored gain goes to the hardware again.
    OpenStorage();
    ClearDevice();
    cDigitalAttenuator* again = MakeDriver()->GetDigitalAttenuator();
    EXPECT_EQ(-768, again->GetAttenuation());
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(-768, 0, 0) / 4), InputWord(kTrimAddress));
    Destroy(again);

    // A start guard that does not hold its value: defaults, written out, and guards set.
    OpenStorage();
    std::memset(mStorage->GetStartAddress(), 0, 2);
    ClearDevice();
    cDigitalAttenuator* fresh = MakeDriver()->GetDigitalAttenuator();
    EXPECT_EQ(0, fresh->GetAttenuation());
    EXPECT_EQ(0x04000000, InputWord(kTrimAddress));
    EXPECT_EQ(cDigitalAttenuator::START_GUARD, Guard(0));
    EXPECT_EQ(cDigitalAttenuator::END_GUARD, Guard(5));
}

TEST_F(AudioObjectTest, WithTheInformFlagClearTheObjectAppliesButTellsNobody)
{
    cDigitalAttenuator* a = MakeDriver()->GetDigitalAttenuator();
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*a, ui, cDigitalAttenuator::P_ATTENUATION);
    Drain();
    a->SetInformEnabled(false);
    Deliver(*a, cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-256)));
    EXPECT_EQ(-256, a->GetAttenuation());
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(-256, 0, 0) / 4), InputWord(kTrimAddress));
    EXPECT_TRUE(ReceivedWithMethod(ui, cDigitalAttenuator::P_ATTENUATION).empty());

    a->SetInformEnabled(true);
    Deliver(*a, cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-512)));
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cDigitalAttenuator::P_ATTENUATION).size());
}

TEST_F(AudioObjectTest, TrackedUpdatesAnswerOnlyAfterAChange)
{
    cDigitalAttenuator* a = MakeDriver()->GetDigitalAttenuator();
    cRecordingObject asker("Asker", 4);
    // Without tracking every update is answered with the status.
    Deliver(*a, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    EXPECT_EQ(1u, ReceivedWithMethod(asker, M_REPLY_OK).size());

    Deliver(*a, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1), asker.GetHandle());
    asker.Clear();
    Deliver(*a, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> failed = ReceivedWithMethod(asker, M_REPLY_FAIL);
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(0, failed[0].mLength);
    EXPECT_TRUE(ReceivedWithMethod(asker, M_REPLY_OK).empty());

    Deliver(*a, cDigitalAttenuator::P_MUTE, cPayload().Byte(1));
    asker.Clear();
    Deliver(*a, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> status = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, status.size());
    EXPECT_EQ(cDigitalAttenuator::STATUS_LENGTH, status[0].mLength);
    EXPECT_EQ(1, status[0].GetUBYTE(4));
}

TEST_F(AudioObjectTest, ASceneSafeObjectKeepsItsValuesButTakesItsDefaults)
{
    cDigitalAttenuatorDriver* driver = MakeDriver();
    cDigitalAttenuator* a = driver->GetDigitalAttenuator();
    Deliver(*a, cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-1024)));
    driver->SetSceneSafe(1);
    Deliver(*a, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, cPayload().Byte(1).Word(0).Byte(1).Byte(0).Word(0));
    EXPECT_EQ(-1024, a->GetAttenuation());
    EXPECT_FALSE(a->IsPolarityInverted());
    Deliver(*a, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(0x0100).Byte(1).Byte(0).Word(0));
    EXPECT_EQ(0x0100, a->GetAttenuation());
    Deliver(*a, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(0, a->GetAttenuation());
    EXPECT_FALSE(a->IsPolarityInverted());
    EXPECT_EQ(1, a->GetSceneSafe());
}
