#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/InformingObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

#include <functional>

class cDCALevelsAndMutes;
class cMonitorMixerDriver;
class cNonVolatileStorageManager;

// The wedge and IEM output levels and mutes, and the PFL trims of the two PAFL buses, with the
// talkback dim of those trims.
class cMonitorMixer : public cInformingObject<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 8;
    static constexpr UWORD START_GUARD = 0x5412;
    static constexpr UWORD END_GUARD = 0xFAB2;
    static constexpr UBYTE TRIMMED_BUSES = 2;
    static constexpr GAIN LEVEL_OFF = -32767;
    // Talkback pulls the trims down by 20 dB.
    static constexpr int TALKBACK_DIM = 5120;
    // The channel mapper's "talkback on and assigned to a mix".
    static constexpr UWORD CHANNEL_MAPPER_TALKBACK_ACTIVE = 4325;

    enum : UWORD
    {
        M_WEDGE_LEVEL = 4096,
        M_WEDGE_MUTE = 4097,
        M_IEM_LEVEL = 4098,
        M_IEM_MUTE = 4099,
        M_PFL_TRIM = 4100, // + bus
        M_DIM_ON_TALKBACK = 4102,
        M_TALKBACK_ACTIVE = 4103,
    };

    cMonitorMixer(cMonitorMixerDriver* driver, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca);
    ~cMonitorMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // A listen on a bus came, went or changed side: its trim may now apply or not.
    void BusListenChanged(UBYTE bus);
    // A channel is listened to on PAFL bus 0: the wedge and IEM follow its marks.
    void FollowListen(bool wedge, bool iem);
    // Talkback follows the channel mapper's "talkback on and assigned"; queued by the engine once
    // the mapper's object is there to link from.
    void QueueTalkbackLink();
    // Whether a bus carries a pre-fade listen; the DCA object answers once it is attached.
    void SetPFLActiveQuery(std::function<bool(UBYTE)> query) { mPFLActive = std::move(query); }

    GAIN GetWedgeLevel() const { return *mWedgeLevel; }
    bool IsWedgeMuted() const { return *mWedgeMute != 0; }
    GAIN GetIEMLevel() const { return *mIEMLevel; }
    bool IsIEMMuted() const { return *mIEMMute != 0; }
    GAIN GetPFLTrim(UBYTE bus) const { return bus < TRIMMED_BUSES ? mPFLTrim[bus] : GAIN(0); }
    bool IsTalkbackActive() const { return mTalkbackActive; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }

private:
    // One monitor output: its level, mute and mute parameter.
    struct sOutput
    {
        GAIN* mLevel;
        UBYTE* mMute;
        UWORD mMuteMethod;
        bool mWedge;
    };

    void ApplyTrim(UBYTE bus);
    void WriteOutput(const sOutput& output, GAIN level);
    void Unmute(const sOutput& output);
    void Mute(const sOutput& output);
    sOutput Wedge() const { return {mWedgeLevel, mWedgeMute, M_WEDGE_MUTE, true}; }
    sOutput IEM() const { return {mIEMLevel, mIEMMute, M_IEM_MUTE, false}; }

    cMonitorMixerDriver* mDriver;
    cDCALevelsAndMutes* mDca;
    std::function<bool(UBYTE)> mPFLActive;
    cNonVolatileBlock mBlock;
    GAIN* mWedgeLevel;
    UBYTE* mWedgeMute;
    GAIN* mIEMLevel;
    UBYTE* mIEMMute;
    GAIN* mPFLTrim;
    UBYTE* mDimOnTalkback;
    bool mTalkbackActive = false;
};
