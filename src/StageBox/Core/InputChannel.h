#pragma once

#include "JXNet/Core/JXTypes.h"

class cChannelMapper;
class cCompressorDriver;
class cDigitalAttenuatorDriver;
class cDirectOutputDriver;
class cFPGADelayUnit;
class cFPGAInputProc;
class cGateDriver;
class cHighPassFilterDriver;
class cInsertDriver;
class cInputDelayDriver;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cPreampModelDriver;
class cProcessingOrderingSelectDriver;
class cSideChainSelectDriver;
class cStereoImageDriver;

// The container of one input channel's processing blocks.
class cInputChannel
{
public:
    cInputChannel(UBYTE index, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper);
    virtual ~cInputChannel();
    cInputChannel(const cInputChannel&) = delete;
    cInputChannel& operator=(const cInputChannel&) = delete;

    // Sets the inform flag of each of the channel's audio objects: while it is off (the right
    // channel of a stereo pair) they still take and apply every value but tell nobody.
    void SetInformEnabled(bool enabled);
    bool GetInformEnabled() const { return mInformEnabled; }
    // Every block back to its defaults: a pair that splits leaves neither side with the
    // pair's settings.
    void ResetAllBlocks();
    // Both side-chain selects: back to the channel itself when the pair changed, else
    // identified again and routed.
    void ResetSideChains(bool pairChanged);
    // The mixer's layout changed: the side-chain sources are routed again.
    void RouteSideChains();
    // The blocks that depend on whether the channel's pair is stereo look again.
    void StereoConfigurationChanged();
    // Held while the rack's hardware drivers are suspended; the hardware keeps the order
    // it had.
    void HoldProcessingOrder(bool hold);
    // Where the blocks' flags sit in an input's scene-safe record.
    enum : int
    {
        SAFE_DIGITAL_ATTENUATOR = 486,
        SAFE_STEREO_IMAGE = 487,
        SAFE_PREAMP_MODEL = 488,
        SAFE_FILTERS = 489,
        SAFE_INSERTS = 490,
        SAFE_PARAMETRIC_EQ = 491,
        SAFE_GATE = 492,
        SAFE_COMPRESSOR = 493,
        SAFE_DELAY = 494,
        SAFE_DIRECT_OUTPUT = 495,
    };
    // The channel's record of the scene safes in force (496 bytes), kept by the audio core;
    // each block takes its flag from it.
    void SetSceneSafes(const UBYTE* record);
    const UBYTE* GetSceneSafes() const { return mSceneSafes; }
    // Sends every processing setting to the drivers again.
    void ResendProcessing() { ++mProcessingResent; }
    int GetProcessingResent() const { return mProcessingResent; }

    UBYTE GetIndex() const { return mIndex; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cFPGAInputProc* GetInputProc() const { return mInputProc; }
    cFPGADelayUnit* GetDelayUnit() const { return mDelayUnit; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    cPreampModelDriver* GetPreampModelDriver() const { return mPreampModel; }
    cStereoImageDriver* GetStereoImageDriver() const { return mStereoImage; }
    cDigitalAttenuatorDriver* GetDigitalAttenuatorDriver() const { return mDigitalAttenuator; }
    cHighPassFilterDriver* GetHighPassFilterDriver() const { return mHighPassFilter; }
    cParametricEQDriver* GetLowPassFilterDriver() const { return mLowPassFilter; }
    cParametricEQDriver* GetGateSideChainFilterDriver() const { return mGateSideChainFilter; }
    cGateDriver* GetGateDriver() const { return mGate; }
    cParametricEQDriver* GetParametricEQDriver() const { return mParametricEQ; }
    cCompressorDriver* GetCompressorDriver() const { return mCompressor; }
    cSideChainSelectDriver* GetGateSideChainSelectDriver() const { return mGateSideChainSelect; }
    cSideChainSelectDriver* GetCompressorSideChainSelectDriver() const { return mCompressorSideChainSelect; }
    cProcessingOrderingSelectDriver* GetProcessingOrderingSelectDriver() const { return mProcessingOrderingSelect; }
    cDirectOutputDriver* GetDirectOutputDriver() const { return mDirectOutput; }
    cInsertDriver* GetInsert1Driver() const { return mInsert1; }
    cInsertDriver* GetInsert2Driver() const { return mInsert2; }
    // The patch bay's report on the two insert returns.
    void SetInsert1(UBYTE assigned, UBYTE internalReturn);
    void SetInsert2(UBYTE assigned, UBYTE internalReturn);
    cInputDelayDriver* GetDelayDriver() const { return mDelay; }

private:
    UBYTE mIndex;
    cNonVolatileStorageManager* mStorage;
    cFPGAInputProc* mInputProc;
    cFPGADelayUnit* mDelayUnit;
    cChannelMapper* mChannelMapper;
    bool mInformEnabled = true;
    const UBYTE* mSceneSafes = nullptr;
    int mProcessingResent = 0;
    // The blocks the channel's intermediates and its stereo pair link to, in the order they
    // are built.
    cPreampModelDriver* mPreampModel = nullptr;
    cStereoImageDriver* mStereoImage = nullptr;
    cDigitalAttenuatorDriver* mDigitalAttenuator = nullptr;
    cHighPassFilterDriver* mHighPassFilter = nullptr;
    cParametricEQDriver* mLowPassFilter = nullptr;
    cParametricEQDriver* mGateSideChainFilter = nullptr;
    cGateDriver* mGate = nullptr;
    cParametricEQDriver* mParametricEQ = nullptr;
    cCompressorDriver* mCompressor = nullptr;
    cDirectOutputDriver* mDirectOutput = nullptr;
    cInsertDriver* mInsert1 = nullptr;
    cInsertDriver* mInsert2 = nullptr;
    cSideChainSelectDriver* mGateSideChainSelect = nullptr;
    cSideChainSelectDriver* mCompressorSideChainSelect = nullptr;
    cProcessingOrderingSelectDriver* mProcessingOrderingSelect = nullptr;
    cInputDelayDriver* mDelay = nullptr;
};
