#include "StageBox/Core/InputChannel.h"

#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/Patching/DirectOutputDriver.h"
#include "StageBox/Core/Patching/InsertDriver.h"
#include "StageBox/Core/Processing/CompressorDriver.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"
#include "StageBox/Core/Processing/GateDriver.h"
#include "StageBox/Core/Processing/HighPassFilterDriver.h"
#include "StageBox/Core/Processing/InputDelayDriver.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/Processing/PreampModelDriver.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"
#include "StageBox/Core/Processing/StereoImageDriver.h"

#include <cstdio>

cInputChannel::cInputChannel(UBYTE index, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper)
    : mIndex(index)
    , mStorage(storage)
    , mInputProc(inputProc)
    , mDelayUnit(delayUnit)
    , mChannelMapper(channelMapper)
{
    // Each driver takes its parameter memory as it is built, so this order is the layout.
    const sFPGAInputProcessingBlocks* switchBits = inputProc != nullptr ? inputProc->GetProcessingBlocks() : nullptr;
    auto tap = [index](UWORD offset) { return static_cast<UWORD>(cFPGAInputProc::GetTapAddress(index, offset)); };
    char name[64];
    auto named = [&](const char* format) {
        std::snprintf(name, sizeof name, format, index + 1);
        return name;
    };
    mPreampModel =
        new cPreampModelDriver(named("Preamp Model Input Channel %02d"), inputProc,
                               inputProc != nullptr ? inputProc->GetPreampModelMap(index) : nullptr, storage);
    mStereoImage =
        new cStereoImageDriver(named("Stereo Image Input Channel %02d"), index % 2 == 0, storage, index, inputProc,
                               tap(cFPGAInputProc::TAP_STEREO_IMAGE_1), tap(cFPGAInputProc::TAP_STEREO_IMAGE_2));
    mDigitalAttenuator = new cDigitalAttenuatorDriver(named("Digital Attenuator Input Channel %02d"), nullptr, 0,
                                                      storage, inputProc, tap(cFPGAInputProc::TAP_DIGITAL_ATTENUATOR));
    mHighPassFilter = new cHighPassFilterDriver(named("Highpass Filter Input Channel %02d"), nullptr, storage,
                                                inputProc, tap(cFPGAInputProc::TAP_HIGH_PASS), switchBits, index);
    mLowPassFilter = new cParametricEQDriver(named("Lowpass Filter Input Channel %02d"), 1, storage, 1.0,
                                             cFPGAAudioProc::SAMPLE_PERIOD, cFPGAAudioProc::SAMPLE_RATE,
                                             cFPGAAudioProc::FULL_SCALE, tap(cFPGAInputProc::TAP_LOW_PASS), nullptr, 0,
                                             inputProc, false, true, switchBits, index);
    mGateSideChainFilter =
        new cParametricEQDriver(named("SCF Gate, Input Channel %02d"), 2, storage, 1.0, cFPGAAudioProc::SAMPLE_PERIOD,
                                cFPGAAudioProc::SAMPLE_RATE, cFPGAAudioProc::FULL_SCALE,
                                tap(cFPGAInputProc::TAP_GATE_SIDE_CHAIN), nullptr, 0, inputProc);
    mGate = new cGateDriver(named("Gate, Input Channel %02d"), storage, inputProc,
                            inputProc != nullptr ? inputProc->GetGateMap(index) : nullptr);
    mParametricEQ =
        new cParametricEQDriver(named("Parametric EQ, Input Channel %02d"), 4, storage, 1.0,
                                cFPGAAudioProc::SAMPLE_PERIOD, cFPGAAudioProc::SAMPLE_RATE, cFPGAAudioProc::FULL_SCALE,
                                tap(cFPGAInputProc::TAP_PARAMETRIC_EQ), nullptr, 0, inputProc);
    mCompressor = new cCompressorDriver(named("Compressor, Input Channel %02d"), storage, inputProc,
                                        inputProc != nullptr ? inputProc->GetCompressorMap(index) : nullptr,
                                        tap(cFPGAInputProc::TAP_COMPRESSOR), index);
    mDirectOutput = new cDirectOutputDriver(index, storage, inputProc, tap(cDirectOutputDriver::GAIN_OFFSET));
    mInsert1 = new cInsertDriver(named("Insert 1, Input Channel %02d"), storage, inputProc,
                                 cInsertDriver::InputSendAddress(index, 1), cInsertDriver::InputReturnAddress(index, 1),
                                 cInsertDriver::InputThroughAddress(index, 1), false);
    mInsert2 = new cInsertDriver(named("Insert 2, Input Channel %02d"), storage, inputProc,
                                 cInsertDriver::InputSendAddress(index, 2), cInsertDriver::InputReturnAddress(index, 2),
                                 cInsertDriver::InputThroughAddress(index, 2), false);
    // The side-chain words of the switch-bit record: (stereo, own) of the compressor, then
    // of the gate.
    auto bit = [switchBits](int slot) { return static_cast<UBYTE>(switchBits != nullptr ? switchBits->mCodes[slot] : 0); };
    mGateSideChainSelect =
        new cSideChainSelectDriver(named("Gate side chain source, Input Channel %02d"), channelMapper,
                                   AUDIO_CHANNEL_INPUT, index, false, storage, inputProc, bit(5), bit(6));
    mCompressorSideChainSelect =
        new cSideChainSelectDriver(named("Compressor side chain source, Input Channel %02d"), channelMapper,
                                   AUDIO_CHANNEL_INPUT, index, true, storage, inputProc, bit(3), bit(4));
    mProcessingOrderingSelect = new cProcessingOrderingSelectDriver(
        named("Processing Ordering Select, Input Channel %02d"), storage, inputProc, index);
    mDelay = new cInputDelayDriver(named("Delay, Input Channel %02d"), index, storage, delayUnit);
    // The drivers' constructors queued their writes; send them now rather than on the next
    // service round.
    if (inputProc != nullptr)
        inputProc->ServiceManager();
}

cInputChannel::~cInputChannel()
{
    delete mDelay;
    delete mProcessingOrderingSelect;
    delete mCompressorSideChainSelect;
    delete mGateSideChainSelect;
    delete mInsert2;
    delete mInsert1;
    delete mDirectOutput;
    delete mCompressor;
    delete mParametricEQ;
    delete mGate;
    delete mGateSideChainFilter;
    delete mLowPassFilter;
    delete mHighPassFilter;
    delete mDigitalAttenuator;
    delete mStereoImage;
    delete mPreampModel;
}

void cInputChannel::SetInformEnabled(bool enabled)
{
    mInformEnabled = enabled;
    cAudioObject* const objects[] = {mDigitalAttenuator->GetDigitalAttenuator(), mHighPassFilter->GetHighPassFilter(),
                                     mLowPassFilter->GetParametricEQ(), mGateSideChainFilter->GetParametricEQ(),
                                     mGate->GetGate(), mParametricEQ->GetParametricEQ(), mCompressor->GetCompressor(),
                                     mDelay->GetDelay()};
    for (cAudioObject* object : objects)
        object->SetInformEnabled(enabled);
}

void cInputChannel::ResetAllBlocks()
{
    mPreampModel->Reset();
    mParametricEQ->Reset();
    mDigitalAttenuator->Reset();
    mStereoImage->Reset();
    mHighPassFilter->Reset();
    mLowPassFilter->Reset();
    mGateSideChainFilter->Reset();
    mGate->Reset();
    mCompressor->Reset();
    mDirectOutput->ResetToDefaults();
    mInsert1->ResetToDefaults();
    mInsert2->ResetToDefaults();
    mDelay->Reset();
    mProcessingOrderingSelect->Reset();
}

void cInputChannel::ResetSideChains(bool pairChanged)
{
    if (pairChanged)
    {
        mGateSideChainSelect->ResetSideChain();
        mCompressorSideChainSelect->ResetSideChain();
        return;
    }
    mCompressorSideChainSelect->IdentifyAndRoute();
    mGateSideChainSelect->IdentifyAndRoute();
}

void cInputChannel::RouteSideChains()
{
    mCompressorSideChainSelect->Route();
    mGateSideChainSelect->Route();
}

void cInputChannel::HoldProcessingOrder(bool hold)
{
    mProcessingOrderingSelect->SetHold(hold);
}

void cInputChannel::StereoConfigurationChanged()
{
    mDirectOutput->InputConfigurationChanged();
    mStereoImage->StereoConfigurationChanged();
}

void cInputChannel::SetSceneSafes(const UBYTE* record)
{
    mSceneSafes = record;
    if (record == nullptr)
        return;
    mDigitalAttenuator->SetSceneSafe(record[SAFE_DIGITAL_ATTENUATOR]);
    mStereoImage->SetSceneSafe(record[SAFE_STEREO_IMAGE]);
    mPreampModel->SetSceneSafe(record[SAFE_PREAMP_MODEL]);
    mHighPassFilter->SetSceneSafe(record[SAFE_FILTERS]);
    mLowPassFilter->SetSceneSafe(record[SAFE_FILTERS]);
    mInsert1->SetSceneSafe(record[SAFE_INSERTS] != 0);
    mInsert2->SetSceneSafe(record[SAFE_INSERTS] != 0);
    mParametricEQ->SetSceneSafe(record[SAFE_PARAMETRIC_EQ]);
    mGateSideChainFilter->SetSceneSafe(record[SAFE_GATE]);
    mGate->SetSceneSafe(record[SAFE_GATE]);
    mGateSideChainSelect->SetSafe(record[SAFE_GATE]);
    mCompressor->SetSceneSafe(record[SAFE_COMPRESSOR]);
    mCompressorSideChainSelect->SetSafe(record[SAFE_COMPRESSOR]);
    mDelay->SetSafe(record[SAFE_DELAY]);
    mDirectOutput->SetSceneSafe(record[SAFE_DIRECT_OUTPUT] != 0);
}

void cInputChannel::SetInsert1(UBYTE assigned, UBYTE internalReturn)
{
    mInsert1->SetAssignment(assigned, internalReturn);
}

void cInputChannel::SetInsert2(UBYTE assigned, UBYTE internalReturn)
{
    mInsert2->SetAssignment(assigned, internalReturn);
}
