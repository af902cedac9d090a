#pragma once

class cExternalControllerManagerBase;
struct sControlContext;

// Mix-in of the controls of a touch screen: it points at that screen's shared control
// record. Controls are built from the control data of their owner and copy the pointer, so
// all controls of one screen share one record.
class cControlData
{
public:
    explicit cControlData(sControlContext* context);
    cControlData(const cControlData& other) = default;
    cControlData& operator=(const cControlData& other) = default;
    virtual ~cControlData();

    // Not owned; null for a control that belongs to no screen.
    sControlContext* GetControlContext() const { return mControlContext; }
    // The screen's external-control flags; 0 without a record.
    int GetExternalControlFlags() const;
    // Bit 0 of the flags: the screen lets its hardware encoder take its controls over.
    bool IsExternalControlEnabled() const { return (GetExternalControlFlags() & 1) != 0; }
    // The screen's encoder manager that user-control drivers offer their controls to; null
    // without a record or on a screen without an encoder.
    cExternalControllerManagerBase* GetExternalControllerManager() const;

protected:
    sControlContext* mControlContext;
};
