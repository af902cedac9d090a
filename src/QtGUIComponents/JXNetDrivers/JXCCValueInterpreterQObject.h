#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include <atomic>

class cJXCCFormat;
class cUserControl;

// Holds a control's raw value, its format and an exponent, and publishes the value and units
// texts on its own (GUI) thread: values, formats and exponents may be handed in from any
// thread and reach the interpretation through queued signals. It also offers its control to
// the screen's external encoder through the screen's manager.
class cJXCCValueInterpreterQObject : public cValueInterpreterQObject
{
    Q_OBJECT
public:
    // format is not owned and must outlive the interpreter.
    cJXCCValueInterpreterQObject(UWORD initialValue, const cJXCCFormat* format, QObject* parent);
    // Tells the manager, so it never keeps a connection to a control whose driver is gone.
    ~cJXCCValueInterpreterQObject() override;

    void UpdateText() override;
    virtual UWORD GetInterpretedValue() { return mValue; }
    // From any thread; a value equal to the last one handed in queues nothing.
    virtual void SetInterpretedValue(UWORD v);
    void SetFormat(const cJXCCFormat* format);
    void SetExponent(double exponent);
    // Neither the name nor the manager is owned; both outlive the interpreter.
    void SetExternalControl(cUserControl* control, const char* objectName,
                            cExternalControllerManagerBase* manager, UWORD valueParameter, UWORD rangeParameter,
                            eControlType controlType);

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

signals:
    void RequestInterpretedValue(UWORD NewValue);
    void RequestExponentChange(double NewExponent);
    void RequestFormatChange(const cJXCCFormat* Format);

private slots:
    void InterpretedValueRequested(UWORD NewValue);
    void ExponentChangeRequested(double NewExponent);
    void FormatChangeRequested(const cJXCCFormat* Format);

private:
    // GUI thread.
    UWORD mValue;
    // The caller's thread; only keeps the same value from being queued twice.
    std::atomic<UWORD> mRequestedValue;
    const cJXCCFormat* mFormat;
    double mExponent = 1.0;
    cUserControl* mControl = nullptr;
    const char* mObjectName = nullptr;
    cExternalControllerManagerBase* mExternalControllerManager = nullptr;
    UWORD mValueParameter = 0;
    UWORD mRangeParameter = 0;
    eControlType mControlType = CONTINUOUS_CONTROL;
};
