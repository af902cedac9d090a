#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/TouchScreen/RemoteSurfaceHardwareDiscovery.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
struct sModelCase
{
    ULONG mType;
    std::vector<eBank> mBanks;
    int mStrips;
    int mLeft, mMiddle, mRight;       // strips per bank
    int mMiddleFirst, mRightFirst;    // first strip of the middle and right banks
    bool mCompact;
    int mFlag;
};
} // namespace

TEST(SurfaceHardwareDiscoveryBaseTest, EachModelHasItsBanksStripsAndKeys)
{
    const sModelCase cases[] = {
        {9, {LEFT_BANK, RIGHT_BANK}, 20, 12, 0, 8, 0, 12, false, 0},
        {10, {LEFT_BANK, MIDDLE_BANK, RIGHT_BANK}, 28, 12, 8, 8, 12, 20, false, 1},
        {11, {LEFT_BANK, MIDDLE_BANK, RIGHT_BANK}, 36, 12, 12, 12, 12, 24, false, 1},
        {12, {LEFT_BANK}, 12, 12, 0, 0, 0, 0, true, 0},
        {13, {LEFT_BANK, RIGHT_BANK}, 20, 12, 0, 8, 0, 12, true, 0},
        {14, {LEFT_BANK, RIGHT_BANK}, 24, 12, 0, 12, 0, 12, true, 1},
        // An unknown surface keeps the Q2400 layout.
        {15, {LEFT_BANK, RIGHT_BANK}, 20, 12, 0, 8, 0, 12, false, 0},
    };
    for (const sModelCase& c : cases)
    {
        SCOPED_TRACE(c.mType);
        cSurfaceHardwareDiscoveryBase model;
        model.SetUnitType(c.mType);
        EXPECT_EQ(c.mType, model.GetUnitType());
        EXPECT_EQ(c.mBanks, model.GetBanks());
        EXPECT_EQ(c.mBanks.size(), model.GetNumberOfBanks());
        EXPECT_EQ(c.mStrips, model.GetNumberOfStrips());
        EXPECT_EQ(c.mLeft, model.GetNumberOfStripsInBank(LEFT_BANK));
        EXPECT_EQ(c.mMiddle, model.GetNumberOfStripsInBank(MIDDLE_BANK));
        EXPECT_EQ(c.mRight, model.GetNumberOfStripsInBank(RIGHT_BANK));
        EXPECT_EQ(0, model.GetFirstStripInBank(LEFT_BANK));
        EXPECT_EQ(c.mMiddleFirst, model.GetFirstStripInBank(MIDDLE_BANK));
        EXPECT_EQ(c.mRightFirst, model.GetFirstStripInBank(RIGHT_BANK));
        EXPECT_EQ(c.mCompact, model.IsCompactSurface());
        EXPECT_EQ(c.mCompact ? 19 : 26, model.GetNumberOfUserKeys());
        EXPECT_EQ(c.mCompact ? 6 : 8, model.GetNumberOfLocalInputs());
        EXPECT_EQ(c.mFlag, model.GetModelFlag());
        // A present bank runs from its first to its last strip; positions count from the left.
        for (eBank bank : c.mBanks)
        {
            const cSurfaceHardwareDiscoveryBase::sBankEntry* entry = model.GetBankEntry(bank);
            EXPECT_EQ(1, entry->mPresent);
            EXPECT_EQ(entry->mFirstStrip + entry->mNumberOfStrips - 1, entry->mLastStrip);
        }
    }
}

TEST(SurfaceHardwareDiscoveryBaseTest, AbsentBanksAreEmptyAndTheListColumnEndsWithThree)
{
    cSurfaceHardwareDiscoveryBase k1200;
    k1200.SetUnitType(12);
    for (eBank bank : {MIDDLE_BANK, RIGHT_BANK})
    {
        const cSurfaceHardwareDiscoveryBase::sBankEntry* entry = k1200.GetBankEntry(bank);
        EXPECT_EQ(0, entry->mPresent);
        EXPECT_EQ(0, entry->mNumberOfStrips);
        EXPECT_EQ(255u, entry->mPosition);
    }
    cSurfaceHardwareDiscoveryBase q2400;
    q2400.SetUnitType(9);
    EXPECT_EQ(1u, q2400.GetBankEntry(RIGHT_BANK)->mPosition);
    EXPECT_EQ((std::vector<ULONG>{0, 2, 3}),
              (std::vector<ULONG>{q2400.GetBankEntry(LEFT_BANK)->mBankAtIndex,
                                  q2400.GetBankEntry(MIDDLE_BANK)->mBankAtIndex,
                                  q2400.GetBankEntry(RIGHT_BANK)->mBankAtIndex}));
}

TEST(SurfaceHardwareDiscoveryBaseTest, BankSwitcherNamesAndAnUnknownBank)
{
    cLogCapture log;
    cSurfaceHardwareDiscoveryBase local;
    cRemoteSurfaceHardwareDiscovery remote("desk-2/");
    const char* names[] = {"Channel Left Bank Switcher", "Channel Middle Bank Switcher", "Channel Right Bank Switcher"};
    for (int bank = 0; bank < 3; ++bank)
    {
        EXPECT_EQ(names[bank], local.GetBankSwitcherName(static_cast<eBank>(bank)));
        EXPECT_EQ(std::string("desk-2/") + names[bank], remote.GetBankSwitcherName(static_cast<eBank>(bank)));
    }
    EXPECT_EQ("", local.GetBankSwitcherName(static_cast<eBank>(3)));
    EXPECT_EQ("", remote.GetBankSwitcherName(static_cast<eBank>(3)));
    EXPECT_EQ(2, log.Count("Unknown Bank 3"));
    EXPECT_EQ(nullptr, local.GetBankEntry(static_cast<eBank>(3)));
}
