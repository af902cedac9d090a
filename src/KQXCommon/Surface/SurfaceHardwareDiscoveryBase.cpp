#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/Surface/UnitTypes.h"

namespace
{
typedef cSurfaceHardwareDiscoveryBase::sBankEntry tEntry;

constexpr tEntry kAbsent(ULONG bankAtIndex)
{
    return tEntry{0, 0, 0, 0, 255, bankAtIndex};
}

// Per model: left, middle, right.
const tEntry kQ2400[NUMBER_OF_BANKS] = {{1, 0, 11, 12, 0, 0}, kAbsent(2), {1, 12, 19, 8, 1, 3}};
const tEntry kQ3600[NUMBER_OF_BANKS] = {{1, 0, 11, 12, 0, 0}, {1, 12, 19, 8, 1, 1}, {1, 20, 27, 8, 2, 2}};
const tEntry kQ4800[NUMBER_OF_BANKS] = {{1, 0, 11, 12, 0, 0}, {1, 12, 23, 12, 1, 1}, {1, 24, 35, 12, 2, 2}};
const tEntry kK1200[NUMBER_OF_BANKS] = {{1, 0, 11, 12, 0, 0}, kAbsent(2), kAbsent(3)};
const tEntry kK1600[NUMBER_OF_BANKS] = {{1, 0, 11, 12, 0, 0}, kAbsent(2), {1, 12, 19, 8, 1, 3}};
const tEntry kK2000[NUMBER_OF_BANKS] = {{1, 0, 11, 12, 0, 0}, kAbsent(2), {1, 12, 23, 12, 1, 3}};

struct sModel
{
    ULONG mType;
    const char* mName;
    const tEntry* mTable;
    UBYTE mBanks;
    UBYTE mStrips;
    UBYTE mFlag;
};

const sModel kModels[] = {
    {UNIT_TYPE_Q2400, "KQX120Surface", kQ2400, 2, 20, 0}, {UNIT_TYPE_Q3600, "KQX168Surface", kQ3600, 3, 28, 1},
    {UNIT_TYPE_Q4800, "KQX216Surface", kQ4800, 3, 36, 1}, {UNIT_TYPE_K1200, "MVK1200Surface", kK1200, 1, 12, 0},
    {UNIT_TYPE_K1600, "MVK1600Surface", kK1600, 2, 20, 0}, {UNIT_TYPE_K2000, "MVK2000Surface", kK2000, 2, 24, 1},
};

const sModel* FindModel(ULONG type)
{
    for (const sModel& model : kModels)
        if (model.mType == type)
            return &model;
    return nullptr;
}
} // namespace

cSurfaceHardwareDiscoveryBase::cSurfaceHardwareDiscoveryBase()
    : mBankTable(kQ2400)
{
}

cSurfaceHardwareDiscoveryBase::~cSurfaceHardwareDiscoveryBase() = default;

void cSurfaceHardwareDiscoveryBase::SetUnitType(ULONG type)
{
    mUnitType = type;
    if (const sModel* model = FindModel(type))
    {
        mBankTable = model->mTable;
        mNumberOfBanks = model->mBanks;
        mNumberOfStrips = model->mStrips;
        mModelFlag = model->mFlag;
    }
    for (UBYTE n = 0; n < mNumberOfBanks && n < NUMBER_OF_BANKS; ++n)
        mBanks.push_back(static_cast<eBank>(mBankTable[n].mBankAtIndex));
}

const char* cSurfaceHardwareDiscoveryBase::GetUnitTypeString(ULONG type)
{
    const sModel* model = FindModel(type);
    return model != nullptr ? model->mName : nullptr;
}

bool cSurfaceHardwareDiscoveryBase::IsCompactSurface() const
{
    return ::IsCompactSurface(static_cast<int>(mUnitType));
}

const cSurfaceHardwareDiscoveryBase::sBankEntry* cSurfaceHardwareDiscoveryBase::GetBankEntry(eBank bank) const
{
    return IsValidBank(bank) ? &mBankTable[bank] : nullptr;
}

UBYTE cSurfaceHardwareDiscoveryBase::GetNumberOfStripsInBank(eBank bank) const
{
    const sBankEntry* entry = GetBankEntry(bank);
    return entry != nullptr ? entry->mNumberOfStrips : 0;
}

UBYTE cSurfaceHardwareDiscoveryBase::GetFirstStripInBank(eBank bank) const
{
    const sBankEntry* entry = GetBankEntry(bank);
    return entry != nullptr ? entry->mFirstStrip : 0;
}

UBYTE cSurfaceHardwareDiscoveryBase::GetNumberOfUserKeys() const
{
    return IsCompactSurface() ? 19 : 26;
}

UBYTE cSurfaceHardwareDiscoveryBase::GetNumberOfLocalInputs() const
{
    return IsCompactSurface() ? 6 : 8;
}

std::string cSurfaceHardwareDiscoveryBase::GetBankSwitcherName(eBank bank) const
{
    switch (bank)
    {
    case LEFT_BANK:
        return "Channel Left Bank Switcher";
    case MIDDLE_BANK:
        return "Channel Middle Bank Switcher";
    case RIGHT_BANK:
        return "Channel Right Bank Switcher";
    default:
        LogError(JX_HERE, "Unknown Bank %d", static_cast<int>(bank));
        return std::string();
    }
}
