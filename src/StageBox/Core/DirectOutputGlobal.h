#pragma once

#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;

// "Global Direct Outputs": the settings every direct output shares (tap point, follow
// fader, follow mute, inverse tracking), fanned out to the 128 channels by links.
class cDirectOutputGlobal : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 4;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0x987D;
    static constexpr UWORD END_GUARD = 0xAB94;
    static constexpr int CHANNELS = 128;
    enum : UWORD
    {
        P_SOURCE_POINT = PARAMETER_BASE,
        P_FOLLOW_FADER = PARAMETER_BASE + 1,
        P_FOLLOW_MUTE = PARAMETER_BASE + 2,
        P_INVERSE_TRACKING = PARAMETER_BASE + 3,
    };

    explicit cDirectOutputGlobal(cNonVolatileStorageManager* storage);
    ~cDirectOutputGlobal() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    SLONG GetSourcePoint() const { return *mSourcePoint; }
    bool IsFollowingFader() const { return *mFollowFader != 0; }
    bool IsFollowingMute() const { return *mFollowMute != 0; }
    bool IsInverseTracking() const { return *mInverseTracking != 0; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    // Not one of this object's methods.
    void CopyDefaultToCurrent() override {}
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    UBYTE CurrentByte(UWORD method) const;
    // True when the value differs and was stored.
    bool Store(UWORD method, UBYTE value);

    cNonVolatileStorageManager* mStorage;
    cNonVolatileBlock mBlock;
    SLONG* mSourcePoint;
    UBYTE* mFollowMute;
    UBYTE* mFollowFader;
    UBYTE* mInverseTracking;
};
