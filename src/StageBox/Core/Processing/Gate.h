#pragma once

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cGateDriver;
class cNonVolatileStorageManager;

enum eGateType : int
{
    GATE_TYPE_GATE = 0,
    GATE_TYPE_DUCKER = 1,
};

// The parameters of an input's gate or ducker. Times are kept as their codes and as what
// the hardware takes (a coefficient, or the hold in samples), so that a status can carry
// both.
class cGate : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;
    static constexpr UBYTE STATUS_VERSION = 2;
    static constexpr UWORD STATUS_LENGTH = 25;
    static constexpr UWORD START_GUARD = 0x4324;
    static constexpr UWORD END_GUARD = 0x4176;
    // The 96 kHz sample period as the hardware's tables take it, a 32-bit float.
    static constexpr float SAMPLE_PERIOD = 1.0416666555e-05f;
    static constexpr ULONG UNITY = 0x10000000;
    enum : UWORD
    {
        P_TYPE = PARAMETER_BASE,
        P_THRESHOLD = PARAMETER_BASE + 1,
        P_ATTACK = PARAMETER_BASE + 2,
        P_HOLD = PARAMETER_BASE + 3,
        P_DEPTH = PARAMETER_BASE + 4,
        P_RELEASE = PARAMETER_BASE + 5,
        P_IN = PARAMETER_BASE + 6,
    };

    cGate(cGateDriver* driver, const char* name, cNonVolatileStorageManager* storage);
    ~cGate() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Type gate and its defaults.
    void LoadDefaults();
    // The defaults of the type in force.
    void LoadDefaultsByCurrentType();

    static ULONG TimeCoefficient(UWORD code);
    static ULONG HoldSamples(UWORD code);

    eGateType GetType() const { return static_cast<eGateType>(*mType); }
    GAIN GetThreshold() const { return *mThreshold; }
    GAIN GetDepth() const { return *mDepth; }
    UWORD GetHoldCode() const { return *mHoldCode; }
    ULONG GetHoldSamples() const { return *mHoldSamples; }
    UWORD GetReleaseCode() const { return *mReleaseCode; }
    ULONG GetReleaseCoefficient() const { return *mReleaseCoefficient; }
    UWORD GetAttackCode() const { return *mAttackCode; }
    ULONG GetAttackCoefficient() const { return *mAttackCoefficient; }
    bool IsIn() const { return mIn[0] != 0; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaultsByCurrentType(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void StoreDefaults(int type);
    void SendAll();
    void DriveAll();

    cGateDriver* mDriver;
    cNonVolatileBlock mBlock;
    ULONG* mType;
    GAIN* mThreshold;
    GAIN* mDepth;
    UWORD* mHoldCode;
    ULONG* mHoldSamples;
    UWORD* mReleaseCode;
    ULONG* mReleaseCoefficient;
    UWORD* mAttackCode;
    ULONG* mAttackCoefficient;
    UBYTE* mIn;
};
