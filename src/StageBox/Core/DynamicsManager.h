#pragma once

#include "JXNet/Core/NetObjct.h"

class cChannelMapper;
class cDynamicsUnit;
class cFPGADynProc;
class cNonVolatileStorageManager;

// Owns the 64 insertable dynamics units in 32 fixed pairs and decides, from the inserts the
// channel mapper holds, whether each pair runs stereo-linked.
class cDynamicsManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    static constexpr UBYTE UNITS = 64;
    static constexpr UWORD M_VALIDATE = 4096;
    // The channel mapper's parameter that changes with the units' inserts.
    static constexpr UWORD CHANNEL_MAPPER_VEXOR_INPUTS = 4425;

    cDynamicsManager(cFPGADynProc* dynProc, cChannelMapper* channelMapper, cNonVolatileStorageManager* storage);
    ~cDynamicsManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    // Re-checks which pairs run stereo; also after mixer or input configuration changes.
    void ValidateStereoStatus();
    // One byte per unit, in unit order.
    void SetSceneSafes(const UBYTE* safes);

    cDynamicsUnit* GetUnit(UBYTE unit) const { return unit < UNITS ? mUnits[unit] : nullptr; }
    cFPGADynProc* GetDynProc() const { return mDynProc; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    bool IsPairStereo(UBYTE pair) const;

    cFPGADynProc* mDynProc;
    cChannelMapper* mChannelMapper;
    cNonVolatileStorageManager* mStorage;
    cDynamicsUnit* mUnits[UNITS] = {};
};
