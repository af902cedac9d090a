#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cChannelMapper;
class cCompressorDriver;
class cDigitalAttenuatorDriver;
class cFPGADelayUnit;
class cFPGAMixProc;
class cGraphicEQDriver;
class cInsertDriver;
class cMixDelayDriver;
class cNameColourManager;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cSideChainSelectDriver;

// The container of one mix channel's processing blocks.
class cMixChannel
{
public:
    cMixChannel(UBYTE mixNumber, cNameColourManager* nameColourManager, cNonVolatileStorageManager* storage, UBYTE numberInType, const char* typeName, cFPGAMixProc* mixProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper, UBYTE firstResetMixNumber, const char* suffix);
    virtual ~cMixChannel();
    cMixChannel(const cMixChannel&) = delete;
    cMixChannel& operator=(const cMixChannel&) = delete;

    // Parameters go back to their defaults when the channel was rebuilt for another kind.
    bool IsReset() const { return mMixNumber >= mFirstResetMixNumber; }
    // The inputs' stereo layout changed: the side-chain source is routed again.
    void RouteSideChain();
    // Every block back to its defaults.
    void ResetAllBlocks();
    // A gain of the caller's own into the trim word, the stored state untouched.
    void WriteAttenuatorGain(SWORD gain);
    void WriteAttenuatorUnity();
    // The trim word back to the stored state (off when muted).
    void RewriteAttenuator();
    // Where the blocks' flags sit in a mix's scene-safe record.
    enum : int
    {
        SAFE_DIGITAL_ATTENUATOR = 0,
        SAFE_INSERT = 1,
        SAFE_PARAMETRIC_EQ = 2,
        SAFE_COMPRESSOR = 3,
        SAFE_GRAPHIC_EQ = 4,
        SAFE_DELAY = 426,
        SAFE_NAME_COLOUR = 427,
    };
    // The mix's record of the scene safes in force (429 bytes), kept by the audio core;
    // each block takes its flag from it.
    void SetSceneSafes(const UBYTE* record);
    const UBYTE* GetSceneSafes() const { return mSceneSafes; }

    UBYTE GetMixNumber() const { return mMixNumber; }
    cNameColourManager* GetNameColourManager() const { return mNameColourManager; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    UBYTE GetNumberInType() const { return mNumberInType; }
    const char* GetTypeName() const { return mTypeName.c_str(); }
    cFPGAMixProc* GetMixProc() const { return mMixProc; }
    cFPGADelayUnit* GetDelayUnit() const { return mDelayUnit; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    UBYTE GetFirstResetMixNumber() const { return mFirstResetMixNumber; }
    const char* GetSuffix() const { return mSuffix.c_str(); }
    cDigitalAttenuatorDriver* GetDigitalAttenuatorDriver() const { return mDigitalAttenuator; }
    cParametricEQDriver* GetParametricEQDriver() const { return mParametricEQ; }
    cGraphicEQDriver* GetGraphicEQDriver() const { return mGraphicEQ; }
    // true while the rack's hardware drivers are suspended: the graphic EQ keeps its state
    // aside; false puts it back.
    void HoldGraphicEQ(bool hold);
    cCompressorDriver* GetCompressorDriver() const { return mCompressor; }
    cInsertDriver* GetInsertDriver() const { return mInsert; }
    // The patch bay's report on the insert return.
    void SetInsert(UBYTE assigned, UBYTE internalReturn);
    cSideChainSelectDriver* GetCompressorSideChainSelectDriver() const { return mCompressorSideChainSelect; }
    cMixDelayDriver* GetDelayDriver() const { return mDelay; }

private:
    UBYTE mMixNumber;
    cNameColourManager* mNameColourManager;
    cNonVolatileStorageManager* mStorage;
    UBYTE mNumberInType;
    std::string mTypeName;
    cFPGAMixProc* mMixProc;
    cFPGADelayUnit* mDelayUnit;
    cChannelMapper* mChannelMapper;
    UBYTE mFirstResetMixNumber;
    std::string mSuffix;
    const UBYTE* mSceneSafes = nullptr;
    // The blocks the mix's intermediates and its stereo pair link to, in the order they are
    // built.
    cDigitalAttenuatorDriver* mDigitalAttenuator = nullptr;
    cParametricEQDriver* mParametricEQ = nullptr;
    cGraphicEQDriver* mGraphicEQ = nullptr;
    cCompressorDriver* mCompressor = nullptr;
    cSideChainSelectDriver* mCompressorSideChainSelect = nullptr;
    cInsertDriver* mInsert = nullptr;
    cMixDelayDriver* mDelay = nullptr;
};
