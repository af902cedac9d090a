#include "KQXEditor/EditorMeteringRepeater.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/NonVolatileWord.h"

#include <cstdint>

cEditorMeteringRepeater::cEditorMeteringRepeater(const char* name, cNonVolatileStorageManager& storage)
    : cMeteringRepeaterBase(name, false)
{
    mStartMarker = storage.AllocateBBSRAM(2, "Metering Repeater Start Marker");
    void* rise = storage.AllocateBBSRAM(2, "Metering Repeater Rise Limit");
    void* fall = storage.AllocateBBSRAM(2, "Metering Repeater Fall Limit");
    void* hold = storage.AllocateBBSRAM(2, "Metering Repeater Hold");
    mEndMarker = storage.AllocateBBSRAM(2, "Metering Repeater End Marker");

    // The base reads its settings as whole words: a packed slot at an odd address would be a
    // misaligned read, so such a block stays unused and the settings stay in the object.
    const auto aligned = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(SWORD) == 0; };
    if (aligned(mStartMarker) && aligned(rise) && aligned(fall) && aligned(hold) && aligned(mEndMarker))
    {
        mRiseLimit = static_cast<SWORD*>(rise);
        mFallLimit = static_cast<SWORD*>(fall);
        mHold = static_cast<SWORD*>(hold);
        mSettingsInStorage = true;
        if (!storage.ValidateBBSRAMBlock(static_cast<UWORD*>(mStartMarker), START_MARKER,
                                         static_cast<UWORD*>(mEndMarker), END_MARKER))
        {
            SetDefaultSettings();
            WriteNonVolatileUWORD(mStartMarker, START_MARKER);
            WriteNonVolatileUWORD(mEndMarker, END_MARKER);
        }
    }
    else
    {
        LogWarning(JX_HERE, "%s - metering settings slot not word aligned, settings kept in memory", mObjectName);
    }
    UpdateIndicatorPair();
}

cEditorMeteringRepeater::~cEditorMeteringRepeater()
{
    UnregisterNetworkObject();
}

void cEditorMeteringRepeater::SetOption(UBYTE option)
{
    mOption = option;
    UpdateIndicatorPair();
}

void cEditorMeteringRepeater::UpdateIndicatorPair()
{
    if (mOption < 2)
    {
        mFlagArrayBase = FIRST_MISC_LEVEL_METER;
        mSelectedFlagMeters = &GetMeterState(FIRST_MISC_LEVEL_METER);
        mSelectedFlagMeterCount = MISC_LEVEL_METER_COUNT;
        mSelectedFlagMeterA = static_cast<UBYTE>(16 * mOption);
    }
    else
    {
        const sMixerConfigurationSettings& c = mMixerConfiguration;
        const unsigned first = c.mMonoGroups + c.mMonoFXSends + c.mMonoAuxes
                               + 2u * (c.mStereoGroups + c.mStereoFXSends + c.mStereoAuxes) + 2u * mOption
                               + c.GetNumberOfMainMixChannels();
        mFlagArrayBase = FIRST_MIX_LEVEL_METER;
        mSelectedFlagMeters = &GetMeterState(FIRST_MIX_LEVEL_METER);
        // Indices past the 64 mix meters read nothing: the base checks them against this count.
        mSelectedFlagMeterCount = MIX_LEVEL_METER_COUNT;
        mSelectedFlagMeterA = static_cast<UBYTE>(first & 0xFF);
    }
    mSelectedFlagMeterB = static_cast<UBYTE>((mSelectedFlagMeterA + 1) & 0xFF);
}
