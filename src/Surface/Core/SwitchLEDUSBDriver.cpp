#include "Surface/Core/SwitchLEDUSBDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/ChannelGRMeterDisplay.h"
#include "Surface/Core/LayerSwitchDriver.h"
#include "Surface/Core/RadioSwitchManager.h"
#include "Surface/Core/RotaryFnRadioSwitchMgr.h"
#include "Surface/Core/SurfacePanelMap.h"
#include "Surface/Core/SurfaceLEDDriver.h"
#include "Surface/Core/SurfaceMeterDisplayDriver.h"
#include "Surface/Core/SurfaceRGBLEDDriver.h"
#include "Surface/Core/SwitchDriver.h"

#include <cstdio>
#include <cstring>

namespace
{
// One bank's strips and the five base values their map follows.
struct sStripGroup
{
    ULONG mUnitType;
    UBYTE mBank;
    UBYTE mFirst;
    UBYTE mLast;
    int mS, mL, mM, mC, mR;
};
const sStripGroup kStripGroups[] = {
    {UNIT_TYPE_Q2400, 0, 0, 11, 26, 52, 189, 144, 138},  {UNIT_TYPE_Q2400, 2, 12, 19, 38, 68, 229, 200, 196},
    {UNIT_TYPE_Q3600, 0, 0, 11, 14, 40, 129, 84, 78},    {UNIT_TYPE_Q3600, 1, 12, 19, 26, 49, 169, 140, 136},
    {UNIT_TYPE_Q3600, 2, 20, 27, 38, 68, 229, 200, 196}, {UNIT_TYPE_Q4800, 0, 0, 11, 14, 40, 129, 84, 78},
    {UNIT_TYPE_Q4800, 1, 12, 23, 26, 52, 189, 144, 138}, {UNIT_TYPE_Q4800, 2, 24, 35, 38, 71, 249, 204, 198},
    {UNIT_TYPE_K1200, 0, 0, 11, 31, 53, 125, 102, 96},   {UNIT_TYPE_K1600, 0, 0, 11, 19, 41, 89, 66, 60},
    {UNIT_TYPE_K1600, 2, 12, 19, 31, 50, 113, 98, 94},   {UNIT_TYPE_K2000, 0, 0, 11, 19, 41, 89, 66, 60},
    {UNIT_TYPE_K2000, 2, 12, 23, 31, 53, 125, 102, 96},
};

// Neighbouring strips share a key byte and an LED byte: the even one the low nibble.
struct sStripKey
{
    const char* mName;
    UBYTE mKeyMask[2];
    UBYTE mLEDMask[2];
};
const sStripKey kStripKeys[] = {
    {"Select Switch", {0x04, 0x40}, {0x02, 0x20}},
    {"PAFL Switch", {0x01, 0x10}, {0x08, 0x80}},
    {"Mute Switch", {0x08, 0x80}, {0x01, 0x10}},
};
constexpr UBYTE kMixKeyMask[2] = {0x02, 0x20};
constexpr UBYTE kMixLEDMask[2] = {0x04, 0x40};

// Main meters: left, right, mono.
constexpr UWORD kMainMeterCompact[3] = {6, 9, 12};
constexpr UWORD kMainMeterLarge[3] = {11, 8, 5};
const char* const kMainMeterNames[3] = {"Control Surface Main Meter Left", "Control Surface Main Meter Right",
                                        "Control Surface Main Meter Mono"};
} // namespace

bool cSwitchLEDUSBDriver::BuildStripMap(ULONG unitType, UBYTE strip, sSurfaceStripMap* entry)
{
    const bool compact = unitType >= UNIT_TYPE_K1200 && unitType <= UNIT_TYPE_K2000;
    for (const sStripGroup& g : kStripGroups)
    {
        if (g.mUnitType != unitType || strip < g.mFirst || strip > g.mLast)
            continue;
        const int k = strip - g.mFirst;
        const int q = k / 4;
        const int r = k % 4;
        sSurfaceStripMap& e = *entry;
        e.mBank = g.mBank;
        e.mKeyByte = static_cast<UBYTE>(r < 2 ? g.mS + 2 * q : g.mS + 2 * q - 1);
        e.mLEDByte = static_cast<UWORD>(r < 2 ? g.mL - 3 * q : g.mL - 3 * q - 1);
        e.mDCAByte = static_cast<UWORD>(g.mL - 3 * q + 1);
        e.mDCAMask = static_cast<UBYTE>(1u << r);
        e.mMeterByte = static_cast<UWORD>(compact ? g.mM - 2 * k : g.mM - 4 * k);
        if (compact)
        {
            e.mGainReductionByte = static_cast<UWORD>(e.mMeterByte + 1);
            e.mPeakByte = e.mMeterByte;
            e.mPeakMask = 0x80;
            e.mGateByte = static_cast<UWORD>(e.mMeterByte + 1);
            e.mGateMask = 0x10;
        }
        else
        {
            e.mGainReductionByte = e.mMeterByte;
            e.mPeakByte = static_cast<UWORD>(e.mMeterByte + 1);
            e.mPeakMask = 0x80;
            e.mGateByte = e.mMeterByte;
            e.mGateMask = 0x80;
        }
        e.mBacklightByte = static_cast<UWORD>(g.mC - k / 2);
        e.mBacklightHigh = (k % 2) != 0;
        e.mRotaryLEDByte = static_cast<UWORD>(g.mR - k / 2);
        e.mRotaryLEDHigh = (k % 2) != 0;
        return true;
    }
    return false;
}

cSwitchLEDUSBDriver::cSwitchLEDUSBDriver(const cSurfaceHardwareDiscoveryBase& discovery, cUSBManager* manager,
                                         bool compact, cApplicationBase* application)
    : cUSBDriverBase(manager), mDiscovery(discovery), mCompact(compact)
{
    SetRequest(true);
    for (std::atomic<UBYTE>& byte : mLEDImage)
        byte.store(0xFF, std::memory_order_relaxed);
    for (std::atomic<UBYTE>& byte : mSwitchImage)
        byte.store(0xFF, std::memory_order_relaxed);
    InitDriversForChannels(discovery.GetUnitType());
    for (int i = 0; i < 3; ++i)
        mMainMeters[i] = new cSurfaceMeterDisplayDriver(kMainMeterNames[i], this, static_cast<UBYTE>(mStripCount + i), false);
    CreatePanelObjects(discovery.GetUnitType(), application);
    for (UBYTE strip = 0; strip < mStripCount; ++strip)
        SetGRMeterLEDs(strip, 0);
    AddToManager(PRIORITY, PERIOD);
    ServiceManager();
}

void cSwitchLEDUSBDriver::InitDriversForChannels(ULONG unitType)
{
    if (unitType < UNIT_TYPE_Q2400 || unitType > UNIT_TYPE_K2000)
    {
        LogError(JX_HERE, "Unknown Surface Type");
        return;
    }
    mStripCount = mDiscovery.GetNumberOfStrips();
    mStripMap.resize(mStripCount);
    for (std::vector<cSwitchDriver*>* v : {&mSelectSwitches, &mPAFLSwitches, &mMuteSwitches, &mMixSwitches})
        v->assign(mStripCount, nullptr);
    for (std::vector<cSurfaceLEDDriver*>* v : {&mMixSwitchLEDs, &mDCAMuteLEDs, &mGateActiveLEDs})
        v->assign(mStripCount, nullptr);
    mChannelMeters.assign(mStripCount, nullptr);
    mRotaryLEDs.assign(mStripCount, nullptr);
    mGRMeters.assign(mStripCount, nullptr);

    std::vector<cSwitchDriver*>* keys[] = {&mSelectSwitches, &mPAFLSwitches, &mMuteSwitches};
    for (eBank bank : mDiscovery.GetBanks())
    {
        const UBYTE first = mDiscovery.GetFirstStripInBank(bank);
        const UBYTE count = mDiscovery.GetNumberOfStripsInBank(bank);
        for (UBYTE s = first; s < first + count && s < mStripCount; ++s)
        {
            sSurfaceStripMap& e = mStripMap[s];
            if (!BuildStripMap(unitType, s, &e))
                continue;
            const int odd = s % 2;
            const int n = s + 1;
            char name[80];
            for (int i = 0; i < 3; ++i)
            {
                std::snprintf(name, sizeof name, "Control Surface Channel %02d %s", n, kStripKeys[i].mName);
                (*keys[i])[s] = new cSwitchDriver(name, this, e.mKeyByte, kStripKeys[i].mKeyMask[odd], e.mLEDByte,
                                                  kStripKeys[i].mLEDMask[odd], true);
            }
            std::snprintf(name, sizeof name, "Control Surface Channel %02d Mix Switch", n);
            mMixSwitches[s] = new cSwitchDriver(name, this, e.mKeyByte, kMixKeyMask[odd], cSwitchDriver::NO_LED, 0, true);
            std::snprintf(name, sizeof name, "Control Surface Channel %02d Mix Switch LED", n);
            mMixSwitchLEDs[s] = new cSurfaceLEDDriver(name, this, e.mLEDByte, kMixLEDMask[odd]);
            std::snprintf(name, sizeof name, "Control Surface Channel Meter %02d", n);
            mChannelMeters[s] = new cSurfaceMeterDisplayDriver(name, this, s, mCompact);
            std::snprintf(name, sizeof name, "Control Surface GR Meter %02d", n);
            mGRMeters[s] = new cChannelGRMeterDisplay(name, this, s, mCompact);
            std::snprintf(name, sizeof name, "Control Surface Channel %02d DCA Mute LED", n);
            mDCAMuteLEDs[s] = new cSurfaceLEDDriver(name, this, e.mDCAByte, e.mDCAMask);
            std::snprintf(name, sizeof name, "Control Surface Channel %02d Rotary LED", n);
            mRotaryLEDs[s] = new cSurfaceRGBLEDDriver(name, this, e.mRotaryLEDByte, e.mRotaryLEDHigh);
            std::snprintf(name, sizeof name, "Control Surface Channel %02d Gate Active", n);
            mGateActiveLEDs[s] = new cSurfaceLEDDriver(name, this, e.mGateByte, e.mGateMask);
        }
    }
}

cSwitchLEDUSBDriver::~cSwitchLEDUSBDriver()
{
    RemoveFromManager();
    for (UBYTE s = 0; s < mStripCount; ++s)
    {
        delete mSelectSwitches[s];
        delete mPAFLSwitches[s];
        delete mMuteSwitches[s];
        delete mMixSwitches[s];
        delete mMixSwitchLEDs[s];
        delete mDCAMuteLEDs[s];
        delete mChannelMeters[s];
        delete mRotaryLEDs[s];
        delete mGateActiveLEDs[s];
        delete mGRMeters[s];
    }
    for (cSurfaceMeterDisplayDriver*& meter : mMainMeters)
        delete meter;
    for (sPanelObject& object : mPanelObjects)
    {
        delete object.mDriver;
        delete object.mManager;
    }
    mPanelObjects.clear();
    for (cSwitchDriver* key : mUserSwitches)
        delete key;
    for (cSurfaceRGBLEDDriver* led : mUserLEDs)
        delete led;
}

void cSwitchLEDUSBDriver::CreatePanelObjects(ULONG unitType, cApplicationBase* application)
{
    char name[128];
    for (const sSurfacePanelItem& item : GetSurfacePanelItems(unitType))
    {
        GetSurfacePanelObjectName(item, name, sizeof name);
        sPanelObject object{item.mKind, nullptr, nullptr};
        switch (item.mKind)
        {
        case PANEL_SWITCH:
            object.mDriver = new cSwitchDriver(
                name, this, item.mKeyByte, item.mKeyMask, item.mLEDByte, item.mLEDMask,
                (item.mBehaviour & PANEL_LATCHING) != 0, (item.mBehaviour & PANEL_RADIO) != 0 ? 1 : 0,
                (item.mBehaviour & PANEL_INVERTED_LED) != 0,
                (item.mBehaviour & PANEL_HOLD) != 0 ? sSurfacePanelItem::HOLD_POLLS : 0);
            break;
        case PANEL_LAYER_SWITCH:
            object.mDriver = new cLayerSwitchDriver(name, this, item.mKeyByte, item.mKeyMask, item.mLEDByte, item.mLEDMask);
            break;
        case PANEL_LED:
            object.mDriver = new cSurfaceLEDDriver(name, this, item.mLEDByte, item.mLEDMask);
            break;
        case PANEL_RGB_LED:
            object.mDriver = new cSurfaceRGBLEDDriver(name, this, item.mLEDByte, item.mLEDMask != 0);
            break;
        case PANEL_RADIO_GROUP:
            object.mManager = new cRadioSwitchManager(name, item.mMemberFormat, item.mMembers);
            break;
        case PANEL_ROTARY_FN_GROUP:
            object.mManager = new cRotaryFnRadioSwitchMgr(name, item.mMemberFormat, item.mMembers, application);
            break;
        }
        mPanelObjects.push_back(object);
    }

    const std::vector<sSurfaceUserKey> userKeys = GetSurfaceUserKeys(unitType);
    for (size_t i = 0; i < userKeys.size(); ++i)
    {
        const sSurfaceUserKey& key = userKeys[i];
        std::snprintf(name, sizeof name, "Control Surface User %02d Switch", static_cast<int>(i + 1));
        cSwitchDriver* userSwitch =
            new cSwitchDriver(name, this, key.mKeyByte, key.mKeyMask, cSwitchDriver::NO_LED, 0, true);
        // The soft-key logic enables a user key once it has a function.
        userSwitch->SetEnabled(false);
        mUserSwitches.push_back(userSwitch);
        std::snprintf(name, sizeof name, "Control Surface User %02d LED", static_cast<int>(i + 1));
        mUserLEDs.push_back(new cSurfaceRGBLEDDriver(name, this, key.mLEDByte, key.mLEDHigh));
    }
}

cAudioDriver* cSwitchLEDUSBDriver::FindPanelDriver(const char* objectName, int kind) const
{
    if (objectName == nullptr)
        return nullptr;
    for (const sPanelObject& object : mPanelObjects)
    {
        if (object.mDriver == nullptr || object.mKind != kind)
            continue;
        const cNetObject* net = object.mDriver->GetAudioObject();
        if (net != nullptr && net->GetObjectName() != nullptr && std::strcmp(net->GetObjectName(), objectName) == 0)
            return object.mDriver;
    }
    return nullptr;
}

cSwitchDriver* cSwitchLEDUSBDriver::GetPanelSwitch(const char* objectName) const
{
    if (cAudioDriver* key = FindPanelDriver(objectName, PANEL_SWITCH))
        return static_cast<cSwitchDriver*>(key);
    return static_cast<cLayerSwitchDriver*>(FindPanelDriver(objectName, PANEL_LAYER_SWITCH));
}

cSurfaceLEDDriver* cSwitchLEDUSBDriver::GetPanelLED(const char* objectName) const
{
    return static_cast<cSurfaceLEDDriver*>(FindPanelDriver(objectName, PANEL_LED));
}

cSurfaceRGBLEDDriver* cSwitchLEDUSBDriver::GetPanelRGBLED(const char* objectName) const
{
    return static_cast<cSurfaceRGBLEDDriver*>(FindPanelDriver(objectName, PANEL_RGB_LED));
}

cRadioSwitchManager* cSwitchLEDUSBDriver::GetRadioSwitchManager(const char* objectName) const
{
    if (objectName == nullptr)
        return nullptr;
    for (const sPanelObject& object : mPanelObjects)
        if (object.mManager != nullptr && object.mManager->GetObjectName() != nullptr &&
            std::strcmp(object.mManager->GetObjectName(), objectName) == 0)
            return object.mManager;
    return nullptr;
}

std::vector<std::string> cSwitchLEDUSBDriver::GetPanelObjectNames() const
{
    std::vector<std::string> names;
    for (const sPanelObject& object : mPanelObjects)
    {
        const cNetObject* net = object.mManager != nullptr ? object.mManager : object.mDriver->GetAudioObject();
        names.emplace_back(net != nullptr && net->GetObjectName() != nullptr ? net->GetObjectName() : "");
    }
    for (size_t i = 0; i < mUserSwitches.size(); ++i)
    {
        names.emplace_back(mUserSwitches[i]->GetAudioObject()->GetObjectName());
        names.emplace_back(mUserLEDs[i]->GetAudioObject()->GetObjectName());
    }
    return names;
}

void cSwitchLEDUSBDriver::SetPanelSwitchEnabled(const char* objectName, bool enabled)
{
    if (cSwitchDriver* key = GetPanelSwitch(objectName))
        key->SetEnabled(enabled);
}

void cSwitchLEDUSBDriver::SetHPFSwitchEnabled(bool enabled)
{
    SetPanelSwitchEnabled("Control Surface HPF In Switch", enabled);
}

void cSwitchLEDUSBDriver::SetLPFSwitchEnabled(bool enabled)
{
    SetPanelSwitchEnabled("Control Surface LPF In Switch", enabled);
}

void cSwitchLEDUSBDriver::SetPreampSwitchesEnabled(bool enabled)
{
    SetPanelSwitchEnabled("Control Surface 48V Switch", enabled);
    SetPanelSwitchEnabled("Control Surface Pad Switch", enabled);
}

void cSwitchLEDUSBDriver::SetPolarityControlsEnabled(bool enabled)
{
    SetPanelSwitchEnabled("Control Surface Polarity Switch", enabled);
    if (cSurfaceLEDDriver* peak = GetPanelLED("Control Surface Preamp Peak LED"))
        peak->SetEnabled(enabled);
}

void cSwitchLEDUSBDriver::SetPEQSwitchesEnabled(bool enabled)
{
    SetPanelSwitchEnabled("Control Surface PEQ In Switch", enabled);
    SetPanelSwitchEnabled("Control Surface Width Shift Switch", enabled);
}

bool cSwitchLEDUSBDriver::USBSetup()
{
    const bool due = IsRequested();
    SetRequest(false);
    return due;
}

bool cSwitchLEDUSBDriver::GetSwitch(UBYTE byte, UBYTE mask) const
{
    if (byte >= SWITCH_IMAGE_SIZE)
        return false;
    return (mSwitchImage[byte].load(std::memory_order_acquire) & mask) == 0;
}

void cSwitchLEDUSBDriver::SetLED(UWORD byte, UBYTE mask, bool on)
{
    if (byte >= LED_IMAGE_SIZE)
        return;
    if (on)
        mLEDImage[byte].fetch_and(static_cast<UBYTE>(~mask), std::memory_order_acq_rel);
    else
        mLEDImage[byte].fetch_or(mask, std::memory_order_acq_rel);
}

void cSwitchLEDUSBDriver::SetRGBLED(UWORD byte, bool high, UBYTE colour)
{
    if (byte >= LED_IMAGE_SIZE)
        return;
    const UBYTE lines = static_cast<UBYTE>((colour ^ 0x0F) & 0x0F);
    const UBYTE old = mLEDImage[byte].load(std::memory_order_acquire);
    const UBYTE value = high ? static_cast<UBYTE>((old & 0x0F) | (lines << 4)) : static_cast<UBYTE>((old & 0xF0) | lines);
    mLEDImage[byte].store(value, std::memory_order_release);
}

SLONG cSwitchLEDUSBDriver::GetMeterIndex(UBYTE meter) const
{
    if (meter < mStripCount)
        return mStripMap[meter].mMeterByte;
    const int main = meter - mStripCount;
    if (main >= 0 && main < 3)
        return mCompact ? kMainMeterCompact[main] : kMainMeterLarge[main];
    LogError(JX_HERE, "Unknown MeterID %d", meter);
    return -1;
}

SLONG cSwitchLEDUSBDriver::SetMeterLEDs(UBYTE meter, UBYTE level, UBYTE peak)
{
    const SLONG index = GetMeterIndex(meter);
    if (index < 0)
        return -1;
    const int i = static_cast<int>(index);
    auto lit = [level, peak](int led) { return led <= level || led == peak; };
    if (mCompact && meter < mStripCount)
    {
        if (level > 9)
            level = 9;
        if (peak > 9)
            peak = 9;
        // LEDs 1-6: bits 5..0 of byte i; LEDs 7-9: bits 7..5 of byte i+1 (active low).
        UBYTE low = static_cast<UBYTE>(mLEDImage[i].load() | 0x3F);
        for (int led = 1; led <= 6; ++led)
            if (lit(led))
                low = static_cast<UBYTE>(low & ~(1u << (6 - led)));
        UBYTE high = static_cast<UBYTE>(mLEDImage[i + 1].load() | 0xE0);
        for (int led = 7; led <= 9; ++led)
            if (lit(led))
                high = static_cast<UBYTE>(high & ~(1u << (14 - led)));
        mLEDImage[i].store(low);
        mLEDImage[i + 1].store(high);
        return index;
    }
    if (level > 21)
        level = 21;
    if (peak > 15)
        peak = 15;
    if (i + 3 >= LED_IMAGE_SIZE)
        return index;
    // LEDs 1-6: bits 5..0 of byte i+1 (bit 6 written 0); LEDs 7-14: bits 7..0 of byte i+2;
    // LEDs 15-21: bits 7..1 of byte i+3 (bit 0 written 0).
    UBYTE b1 = static_cast<UBYTE>((mLEDImage[i + 1].load() & 0x80) | 0x3F);
    for (int led = 1; led <= 6; ++led)
        if (lit(led))
            b1 = static_cast<UBYTE>(b1 & ~(1u << (6 - led)));
    UBYTE b2 = 0xFF;
    for (int led = 7; led <= 14; ++led)
        if (lit(led))
            b2 = static_cast<UBYTE>(b2 & ~(1u << (14 - led)));
    UBYTE b3 = 0xFE;
    for (int led = 15; led <= 21; ++led)
        if (lit(led))
            b3 = static_cast<UBYTE>(b3 & ~(1u << (22 - led)));
    mLEDImage[i + 1].store(b1);
    mLEDImage[i + 2].store(b2);
    mLEDImage[i + 3].store(b3);
    return index;
}

void cSwitchLEDUSBDriver::SetGRMeterLEDs(UBYTE strip, UBYTE count)
{
    if (strip >= mStripCount)
    {
        LogError(JX_HERE, "Unknown GR MeterID %d", strip);
        return;
    }
    const UWORD byte = mStripMap[strip].mGainReductionByte;
    if (byte >= LED_IMAGE_SIZE)
        return;
    const UBYTE old = mLEDImage[byte].load();
    UBYTE value;
    if (mCompact)
    {
        const int lit = count > 4 ? 4 : count;
        value = static_cast<UBYTE>((old & 0xF0) | (0x0F & ~((1u << lit) - 1)));
    }
    else
    {
        const int lit = count > 6 ? 6 : count;
        value = static_cast<UBYTE>((old & 0x80) | (0x3F & ~((1u << lit) - 1)));
    }
    mLEDImage[byte].store(value);
}

void cSwitchLEDUSBDriver::SetLCDisplayColour(UBYTE strip, eLCDBacklightColours colour)
{
    if (strip >= mStripCount)
    {
        LogError(JX_HERE, "Unknown Strip ID %d", strip);
        return;
    }
    const sSurfaceStripMap& e = mStripMap[strip];
    if (e.mBacklightByte >= LED_IMAGE_SIZE)
        return;
    const UBYTE lines = static_cast<UBYTE>(~colour & 0x07);
    const UBYTE old = mLEDImage[e.mBacklightByte].load();
    mLEDImage[e.mBacklightByte].store(e.mBacklightHigh ? static_cast<UBYTE>((old & 0x0F) | (lines << 4))
                                                       : static_cast<UBYTE>((old & 0xF0) | lines));
}

void cSwitchLEDUSBDriver::SetChannelPeakLED(UBYTE strip, bool on)
{
    if (strip >= mStripCount)
    {
        LogError(JX_HERE, "Unknown Strip ID %d", strip);
        return;
    }
    SetLED(mStripMap[strip].mPeakByte, mStripMap[strip].mPeakMask, on);
}

void cSwitchLEDUSBDriver::SetSwitchImageBits(UBYTE byte, UBYTE mask, bool pressed)
{
    if (byte >= SWITCH_IMAGE_SIZE)
        return;
    if (pressed)
        mSwitchImage[byte].fetch_and(static_cast<UBYTE>(~mask));
    else
        mSwitchImage[byte].fetch_or(mask);
}

UBYTE cSwitchLEDUSBDriver::GetLEDImageByte(UWORD byte) const
{
    return byte < LED_IMAGE_SIZE ? mLEDImage[byte].load() : 0xFF;
}

UBYTE cSwitchLEDUSBDriver::GetSwitchImageByte(UBYTE byte) const
{
    return byte < SWITCH_IMAGE_SIZE ? mSwitchImage[byte].load() : 0xFF;
}

const sSurfaceStripMap* cSwitchLEDUSBDriver::GetStripMap(UBYTE strip) const
{
    return strip < mStripCount ? &mStripMap[strip] : nullptr;
}

cSurfaceMeterDisplayDriver* cSwitchLEDUSBDriver::GetMainMeter(int which) const
{
    return which >= 0 && which < 3 ? mMainMeters[which] : nullptr;
}
