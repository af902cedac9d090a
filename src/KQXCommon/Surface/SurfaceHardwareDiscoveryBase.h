#pragma once

#include "JXNet/Core/JXTypes.h"

#include <string>
#include <vector>

enum eBank : int
{
    LEFT_BANK = 0,
    MIDDLE_BANK = 1,
    RIGHT_BANK = 2,
    NUMBER_OF_BANKS = 3,
};

// The physical layout of one control-surface model: its fader banks, where each begins and
// how many strips it holds. The unit type is set once; until then (and for a type that is
// no surface) the layout is that of the two-bank Q2400.
class cSurfaceHardwareDiscoveryBase
{
public:
    // One bank of a model; 12 bytes as the models' tables are kept.
    struct sBankEntry
    {
        UBYTE mPresent;
        UBYTE mFirstStrip;
        UBYTE mLastStrip;
        UBYTE mNumberOfStrips;
        ULONG mPosition;    // from the left, 255 when absent
        ULONG mBankAtIndex; // the bank standing at list position n (n = this entry's index), 3 past the last
    };
    static_assert(sizeof(sBankEntry) == 12, "bank entries are 12 bytes");

    cSurfaceHardwareDiscoveryBase();
    virtual ~cSurfaceHardwareDiscoveryBase();
    cSurfaceHardwareDiscoveryBase(const cSurfaceHardwareDiscoveryBase&) = delete;
    cSurfaceHardwareDiscoveryBase& operator=(const cSurfaceHardwareDiscoveryBase&) = delete;

    // "Channel Left Bank Switcher" and the like; empty after an error line for another bank.
    virtual std::string GetBankSwitcherName(eBank bank) const;

    // Called once in the object's life.
    void SetUnitType(ULONG type);
    ULONG GetUnitType() const { return mUnitType; }

    bool IsCompactSurface() const;
    const std::vector<eBank>& GetBanks() const { return mBanks; }
    UBYTE GetNumberOfBanks() const { return mNumberOfBanks; }
    UBYTE GetNumberOfStrips() const { return mNumberOfStrips; }
    UBYTE GetNumberOfStripsInBank(eBank bank) const;
    UBYTE GetFirstStripInBank(eBank bank) const;
    UBYTE GetNumberOfUserKeys() const;
    UBYTE GetNumberOfLocalInputs() const;
    UBYTE GetModelFlag() const { return mModelFlag; }
    // The table entry of a bank; null for a value outside 0 to 2.
    const sBankEntry* GetBankEntry(eBank bank) const;

    // The unit-type string of a surface model ("KQX120Surface" ...); null for another type.
    static const char* GetUnitTypeString(ULONG type);

protected:
    static bool IsValidBank(eBank bank) { return bank >= LEFT_BANK && bank <= RIGHT_BANK; }

    ULONG mUnitType = 0;
    const sBankEntry* mBankTable;
    UBYTE mNumberOfBanks = 2;
    UBYTE mNumberOfStrips = 20;
    UBYTE mModelFlag = 0;
    std::vector<eBank> mBanks;
};
