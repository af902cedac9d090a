#pragma once

#include "JXNet/Core/ContCtrl.h"

class cMultiContinuousControllerDriverBase;

// One of the controls that share a multi-controller's encoder; it moves only while selected.
class cMultiCCDriverChild : public cContinuousControllerDriver
{
public:
    cMultiCCDriverChild(cMultiContinuousControllerDriverBase* multiController, UBYTE index, const char* name);
    ~cMultiCCDriverChild() override;

    UBYTE GetTouched() override { return 0; }
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;

    UWORD GetDeltaMultiplier() const { return mDeltaMultiplier; }
    UWORD GetChildValue() const { return mValue; }

private:
    void UpdateDeltaMultiplier();

    cMultiContinuousControllerDriverBase* mMultiController;
    UBYTE mIndex;
    UWORD mValue = 0;
    UWORD mDeltaMultiplier = 1;
};

// Shares one encoder among several continuous controllers; parameter 4096 follows the
// selector object and names the control that the encoder moves.
class cMultiContinuousControllerDriverBase : public cNetObject
{
public:
    cMultiContinuousControllerDriverBase(const char* name, UBYTE numberOfControls, const char* selectorPath);
    ~cMultiContinuousControllerDriverBase() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    // The encoder's movement since the last call.
    virtual SBYTE GetDelta() = 0;

    void SetChildRange(UBYTE index, UWORD minimum, UWORD maximum, bool minimumIsOff);
    void SetChildDeltaEnabled(UBYTE index, bool enabled);

    UBYTE GetNumberOfControls() const { return mNumberOfControls; }
    UBYTE GetSelectedControl() const { return mSelectedControl; }
    bool IsChildDeltaEnabled(UBYTE index) const { return index < mNumberOfControls && mDeltaEnabled[index] != 0; }
    cMultiCCDriverChild* GetChild(UBYTE index) const { return index < mNumberOfControls ? mControls[index] : nullptr; }

private:
    friend class cMultiCCDriverChild;
    // A child takes its slot when it is built and gives it up when it goes.
    void AttachChild(UBYTE index, cMultiCCDriverChild* child);
    void DetachChild(UBYTE index, cMultiCCDriverChild* child);

    UBYTE mNumberOfControls;
    cMultiCCDriverChild** mControls;
    UBYTE mSelectedControl = 0;
    UBYTE* mDeltaEnabled;
};
