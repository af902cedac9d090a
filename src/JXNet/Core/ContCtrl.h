#pragma once

#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/audiodrv.h"

class cContinuousControllerDriver;

// Parameters of a continuous controller's audio object.
enum : UWORD
{
    M_CONTINUOUS_CONTROLLER_VALUE = PARAMETER_BASE,
    M_CONTINUOUS_CONTROLLER_TOUCHED = PARAMETER_BASE + 1,
    M_CONTINUOUS_CONTROLLER_RANGE = PARAMETER_BASE + 2,
    M_CONTINUOUS_CONTROLLER_OPTION = PARAMETER_BASE + 3,
    M_CONTINUOUS_CONTROLLER_DELTA = PARAMETER_BASE + 4,
};

// The network face of a fader or rotary: value, touched, range and option.
class cContinuousController : public cNetObject
{
public:
    cContinuousController(const char* name, cContinuousControllerDriver* driver, UWORD numberOfParameters);
    ~cContinuousController() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Both only queue messages to the object itself, so any thread may call them.
    void PostContinuousControllerValue(UWORD value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    void InformValue();
    void InformTouched();

    UWORD GetStoredValue() const { return mValue; }
    UBYTE GetStoredTouched() const { return mTouched; }

protected:
    void PostToSelf(const cJXNetMessage& message);

    UWORD mValue = 0;
    UBYTE mTouched = 0;
    bool mFirstTick = true;
    cContinuousControllerDriver* mDriver;
};

// Driver of a continuous controller: keeps the range and converts between positions and
// network values. Derived drivers read and move the real control.
class cContinuousControllerDriver : public cAudioDriver
{
public:
    cContinuousControllerDriver(const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff,
                                bool createObject);
    ~cContinuousControllerDriver() override;

    virtual UBYTE GetTouched() = 0;
    virtual UWORD GetValue() = 0;
    virtual void SetValue(UWORD value) = 0;
    virtual void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff);
    virtual void SetControllerOption(bool option);

    void Link(const char* sourcePath, UWORD sourceParameter, bool remove, bool bidirectional);
    void ReverseLink(const char* destinationPath, UWORD destinationParameter, bool remove, bool bidirectional);
    void LinkRange(const char* sourcePath, UWORD sourceParameter, bool remove);
    void ReverseLinkRange(const char* destinationPath, UWORD destinationParameter, bool remove);

    UWORD ClampValue(UWORD value) const;
    UWORD ToNetworkValue(UWORD value) const;
    UWORD FromNetworkValue(UWORD value) const;
    float GetNormalisedValue(UWORD value) const;
    UWORD FromNormalisedValue(float normalised) const;

    void PostContinuousControllerValue(UWORD value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    UWORD GetMinimum() const { return mMinimum; }
    UWORD GetMaximum() const { return mMaximum; }
    UWORD GetRange() const { return mRange; }
    bool GetMinimumIsOff() const { return mMinimumIsOff; }
    bool GetControllerOption() const { return mControllerOption; }
    cContinuousController* GetController() const;

protected:
    const char* OwnName() const;

    UWORD mMinimum;
    UWORD mMaximum;
    UWORD mRange;
    bool mMinimumIsOff;
    bool mControllerOption = false;
};
