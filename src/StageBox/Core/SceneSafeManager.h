#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include <string>

class cNonVolatileStorageManager;

// One complete set of rack scene safes: the channels, sends, processing blocks and sockets a
// scene recall leaves alone. The set lives in parameter memory so it survives restarts; the
// safes screens read and write it block by block and through the all-safe switches.
class cSceneSafeManager : public cNetObject
{
public:
    enum : UWORD
    {
        P_IGNORED = 4096,
        P_INPUT_BLOCK = 4097,
        P_MIX_BLOCK = 4098,
        P_FX_UNIT_BLOCK = 4099,
        P_FX_SEND_BLOCK = 4100,
        P_FX_RETURN_BLOCK = 4101,
        P_DCA_BLOCK = 4102,
        P_GLOBAL_BLOCK = 4103,
        P_INPUT_ALL_SAFE = 4104,
        P_MIX_ALL_SAFE = 4232,
        P_FX_SEND_ALL_SAFE = 4296,
        P_FX_RETURN_ALL_SAFE = 4312,
        P_DCA_ALL_SAFE = 4344,
        P_RACK_SOCKET_SAFE = 4376,
        P_EXPANDER_SOCKET_SAFE = 4440,
        P_PORT_B_SOCKET_SAFE = 4504,
        P_LAST = 4887,
    };
    static constexpr UWORD NUMBER_OF_PARAMETERS = P_LAST + 1 - P_IGNORED;
    static constexpr UWORD START_GUARD = 5315;
    static constexpr UWORD END_GUARD = 7918;
    static constexpr UBYTE STATUS_VERSION = 1;
    // Global bytes of the sockets that have their own switch.
    static constexpr int FIRST_SOCKET_BYTE = 35;
    static constexpr int SOCKET_BYTES = 64 + 64 + 3 * 128;

    cSceneSafeManager(const char* name, cNonVolatileStorageManager* storage);
    ~cSceneSafeManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void RemoveConnection(UWORD connectionId, bool lostComms) override;

    // The configurations the summaries and pairing follow; by default those of the rack's
    // identification. The pointers must outlive this object.
    void SetConfigurationSources(const sMixerConfigurationSettings* mixer, const sInputConfigurationSettings* inputs);

    void SetSceneSafes(const cStageBoxSceneSafesOrRecallFilter& safes) { *mSafes = safes; }
    const cStageBoxSceneSafesOrRecallFilter& GetSceneSafes() const { return *mSafes; }
    // Re-maps the set to the current mixer configuration; nothing is sent.
    void UpdateMixerConfiguration();
    void MixerConfigurationChanged() { UpdateMixerConfiguration(); }

    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    UBYTE GetStatusCounter() const { return mStatusCounter; }

    // All-safe writers; each follows the pairing of its record kind.
    void SetInputAllSafe(int input, UBYTE value);
    void SetMixAllSafe(int mix, UBYTE value);
    void SetFXSendAllSafe(int send, UBYTE value);
    void SetFXReturnAllSafe(int fxReturn, UBYTE value);
    void SetDCAAllSafe(int dca, UBYTE value);
    void SetMixAllRoutingSafe(int mix, UBYTE value);

private:
    UBYTE* SocketBytes();
    const sMixerConfigurationSettings& CurrentMixer() const;
    const sInputConfigurationSettings& CurrentInputs() const;

    UBYTE* InputRecord(int i) { return reinterpret_cast<UBYTE*>(&mSafes->mInputs[i]); }
    UBYTE* MixRecord(int m) { return reinterpret_cast<UBYTE*>(&mSafes->mMixes[m]); }
    UBYTE* FXSendRecord(int f) { return reinterpret_cast<UBYTE*>(&mSafes->mFXSends[f]); }
    UBYTE* FXReturnRecord(int r) { return reinterpret_cast<UBYTE*>(&mSafes->mFXReturns[r]); }
    UBYTE* DCARecord(int d) { return reinterpret_cast<UBYTE*>(&mSafes->mDCAs[d]); }

    void ReceiveBlock(cJXNetMessage& message);
    void ReceiveGlobalBlock(cJXNetMessage& message);
    void ReceiveSwitch(cJXNetMessage& message);
    void ReceiveStatus(const cJXNetMessage& message);
    void SendStatus(const cJXNetMessage& request);
    static UWORD StatusPartLength(UBYTE counter);
    void FillFromStatusPart(UBYTE counter, const cJXNetMessage& message);

    // Fills the message with the block of a block parameter.
    void FillBlock(UWORD method, cJXNetMessage& message) const;
    void InformBlock(UWORD method);
    void InformByte(UWORD method, UBYTE value);
    void RecomputeSummaries();
    void WriteDefaults();

    std::string mName;
    cNonVolatileStorageManager* mStorage;
    UWORD* mStartGuard = nullptr;
    cStageBoxSceneSafesOrRecallFilter* mSafes = nullptr;
    UWORD* mEndGuard = nullptr;
    // Used when the rack has no parameter memory: the set then starts afresh every time.
    cStageBoxSceneSafesOrRecallFilter mFallback;
    UWORD mFallbackGuards[2] = {};

    const sMixerConfigurationSettings* mMixerSource = nullptr;
    const sInputConfigurationSettings* mInputSource = nullptr;

    UBYTE mInputSummary[cStageBoxSceneSafesOrRecallFilter::INPUTS] = {};
    UBYTE mMixSummary[cStageBoxSceneSafesOrRecallFilter::MIXES] = {};
    UBYTE mFXSendSummary[cStageBoxSceneSafesOrRecallFilter::FX_SENDS] = {};
    UBYTE mFXReturnSummary[cStageBoxSceneSafesOrRecallFilter::FX_RETURNS] = {};
    UBYTE mDCASummary[cStageBoxSceneSafesOrRecallFilter::DCAS] = {};
    UBYTE mStatusCounter = 0;
    UWORD mStatusConnection = 0xFFFF;
    UWORD mStatusSource = 0;
};
