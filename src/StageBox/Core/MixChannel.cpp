#include "StageBox/Core/MixChannel.h"

#include "KQXCommon/NameColourManager.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/Patching/InsertDriver.h"
#include "StageBox/Core/Processing/CompressorDriver.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"
#include "StageBox/Core/Processing/MixDelayDriver.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"

#include <cstdio>

cMixChannel::cMixChannel(UBYTE mixNumber, cNameColourManager* nameColourManager, cNonVolatileStorageManager* storage, UBYTE numberInType, const char* typeName, cFPGAMixProc* mixProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper, UBYTE firstResetMixNumber, const char* suffix)
    : mMixNumber(mixNumber)
    , mNameColourManager(nameColourManager)
    , mStorage(storage)
    , mNumberInType(numberInType)
    , mTypeName(typeName != nullptr ? typeName : "")
    , mMixProc(mixProc)
    , mDelayUnit(delayUnit)
    , mChannelMapper(channelMapper)
    , mFirstResetMixNumber(firstResetMixNumber)
    , mSuffix(suffix != nullptr ? suffix : "")
{
    // A channel rebuilt to hold another mix starts from the defaults, not from what the
    // previous mix left in its slots.
    const bool forceDefaults = IsReset();
    char name[80];
    auto named = [&](const char* block) {
        std::snprintf(name, sizeof name, "%s, %s Channel %02d %s", block, mTypeName.c_str(), numberInType + 1,
                      mSuffix.c_str());
        return name;
    };
    auto tap = [mixNumber](UWORD offset) { return static_cast<UWORD>(cFPGAMixProc::GetTapAddress(mixNumber, offset)); };
    mDigitalAttenuator = new cDigitalAttenuatorDriver(named("Digital Attenuator"), nullptr, 0, storage, mixProc,
                                                      tap(cFPGAMixProc::TAP_DIGITAL_ATTENUATOR), forceDefaults);
    mParametricEQ = new cParametricEQDriver(named("Parametric EQ"), 4, storage, 1.0, cFPGAAudioProc::SAMPLE_PERIOD,
                                            cFPGAAudioProc::SAMPLE_RATE, cFPGAAudioProc::FULL_SCALE,
                                            tap(cFPGAMixProc::TAP_PARAMETRIC_EQ), nullptr, 0, mixProc, forceDefaults);
    mGraphicEQ = new cGraphicEQDriver(named("Graphic EQ"), mixProc, tap(cFPGAMixProc::TAP_GRAPHIC_EQ),
                                      tap(cFPGAMixProc::TAP_GRAPHIC_EQ_2), tap(cFPGAMixProc::TAP_GRAPHIC_EQ_3),
                                      storage, forceDefaults);
    mCompressor = new cCompressorDriver(named("Compressor"), storage, mixProc,
                                        mixProc != nullptr ? mixProc->GetCompressorMap(mixNumber) : nullptr,
                                        tap(cFPGAMixProc::TAP_COMPRESSOR), mixNumber, forceDefaults);
    // The mix processor's switch-bit record: the side chain's (stereo, own) words.
    const sFPGAMixProcessingBlocks* switchBits = mixProc != nullptr ? mixProc->GetProcessingBlocks() : nullptr;
    mCompressorSideChainSelect = new cSideChainSelectDriver(
        named("Compressor side chain source"), channelMapper, AUDIO_CHANNEL_MIX, mixNumber, true, storage, mixProc,
        static_cast<UBYTE>(switchBits != nullptr ? switchBits->mCodes[0] : 0),
        static_cast<UBYTE>(switchBits != nullptr ? switchBits->mCodes[1] : 1), forceDefaults);
    mInsert = new cInsertDriver(named("Insert"), storage, mixProc, cInsertDriver::MixSendAddress(mixNumber),
                                cInsertDriver::MixReturnAddress(mixNumber), cInsertDriver::MixThroughAddress(mixNumber),
                                forceDefaults);
    mDelay = new cMixDelayDriver(named("Mix Delay"), mixNumber, storage, delayUnit, forceDefaults);
    // The drivers' constructors queued their writes; send them now rather than on the next
    // service round.
    if (mixProc != nullptr)
        mixProc->ServiceManager();
}

cMixChannel::~cMixChannel()
{
    delete mDelay;
    delete mInsert;
    delete mCompressorSideChainSelect;
    delete mCompressor;
    delete mGraphicEQ;
    delete mParametricEQ;
    delete mDigitalAttenuator;
}

void cMixChannel::HoldGraphicEQ(bool hold)
{
    mGraphicEQ->Snapshot(hold);
}

void cMixChannel::SetSceneSafes(const UBYTE* record)
{
    mSceneSafes = record;
    if (record == nullptr)
        return;
    mDigitalAttenuator->SetSceneSafe(record[SAFE_DIGITAL_ATTENUATOR]);
    mInsert->SetSceneSafe(record[SAFE_INSERT] != 0);
    mParametricEQ->SetSceneSafe(record[SAFE_PARAMETRIC_EQ]);
    mCompressor->SetSceneSafe(record[SAFE_COMPRESSOR]);
    mCompressorSideChainSelect->SetSafe(record[SAFE_COMPRESSOR]);
    mDelay->SetSafe(record[SAFE_DELAY]);
    mGraphicEQ->SetSceneSafe(record[SAFE_GRAPHIC_EQ]);
    if (mNameColourManager != nullptr && mNumberInType < mNameColourManager->GetNumberOfChannels())
        mNameColourManager->SetSafe(mNumberInType, record[SAFE_NAME_COLOUR] != 0);
}

void cMixChannel::RouteSideChain()
{
    mCompressorSideChainSelect->Route();
}

void cMixChannel::ResetAllBlocks()
{
    mDigitalAttenuator->Reset();
    mParametricEQ->Reset();
    mGraphicEQ->Reset();
    mCompressor->Reset();
    mCompressorSideChainSelect->ResetSideChain();
    mInsert->ResetToDefaults();
    mDelay->Reset();
}

void cMixChannel::WriteAttenuatorGain(SWORD gain)
{
    mDigitalAttenuator->WriteGainDirect(gain);
}

void cMixChannel::WriteAttenuatorUnity()
{
    mDigitalAttenuator->WriteGainDirect(0);
}

void cMixChannel::RewriteAttenuator()
{
    mDigitalAttenuator->Reapply();
}

void cMixChannel::SetInsert(UBYTE assigned, UBYTE internalReturn)
{
    mInsert->SetAssignment(assigned, internalReturn);
}
