#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <cmath>

cJXCCValueInterpreterQObject::cJXCCValueInterpreterQObject(UWORD initialValue, const cJXCCFormat* format,
                                                           QObject* parent)
    : cValueInterpreterQObject(parent), mValue(initialValue), mRequestedValue(initialValue), mFormat(format)
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<const cJXCCFormat*>("const cJXCCFormat*");
    connect(this, &cJXCCValueInterpreterQObject::RequestInterpretedValue, this,
            &cJXCCValueInterpreterQObject::InterpretedValueRequested, Qt::QueuedConnection);
    connect(this, &cJXCCValueInterpreterQObject::RequestExponentChange, this,
            &cJXCCValueInterpreterQObject::ExponentChangeRequested, Qt::QueuedConnection);
    connect(this, &cJXCCValueInterpreterQObject::RequestFormatChange, this,
            &cJXCCValueInterpreterQObject::FormatChangeRequested, Qt::QueuedConnection);
}

cJXCCValueInterpreterQObject::~cJXCCValueInterpreterQObject()
{
    if (mExternalControllerManager != nullptr)
        mExternalControllerManager->WidgetDeleted(mControl);
}

void cJXCCValueInterpreterQObject::SetExternalControl(cUserControl* control, const char* objectName,
                                                      cExternalControllerManagerBase* manager, UWORD valueParameter,
                                                      UWORD rangeParameter, eControlType controlType)
{
    mControl = control;
    mObjectName = objectName;
    mExternalControllerManager = manager;
    mValueParameter = valueParameter;
    mRangeParameter = rangeParameter;
    mControlType = controlType;
    if (control == nullptr)
        return;
    control->SetPressTogglesConnection(control->IsExternalControlEnabled());
    connect(control, &cUserControl::ToggleConnection, this, &cJXCCValueInterpreterQObject::ToggleConnection);
    connect(control, &cUserControl::ConnectionRequested, this, &cJXCCValueInterpreterQObject::ConnectionRequested);
    connect(control, &cUserControl::DisconnectionRequested, this,
            &cJXCCValueInterpreterQObject::DisconnectionRequested);
}

void cJXCCValueInterpreterQObject::ConnectionRequested()
{
    if (mExternalControllerManager == nullptr || mControl == nullptr)
        return;
    if (!mControl->IsConnectedToExternalControl())
        mExternalControllerManager->ConnectWidget(mControl, mObjectName, mValueParameter, mRangeParameter,
                                                  mControlType);
}

void cJXCCValueInterpreterQObject::DisconnectionRequested()
{
    if (mExternalControllerManager == nullptr || mControl == nullptr)
        return;
    if (mControl->IsConnectedToExternalControl())
        mExternalControllerManager->DisconnectWidget(mControl);
}

void cJXCCValueInterpreterQObject::ToggleConnection()
{
    if (mExternalControllerManager == nullptr || mControl == nullptr)
        return;
    if (mControl->IsConnectedToExternalControl())
        mExternalControllerManager->DisconnectWidget(mControl);
    else
        ConnectionRequested();
}

void cJXCCValueInterpreterQObject::SetInterpretedValue(UWORD v)
{
    if (mRequestedValue.exchange(v) == v)
        return;
    emit RequestInterpretedValue(v);
}

void cJXCCValueInterpreterQObject::SetFormat(const cJXCCFormat* format)
{
    emit RequestFormatChange(format);
}

void cJXCCValueInterpreterQObject::SetExponent(double exponent)
{
    emit RequestExponentChange(exponent);
}

void cJXCCValueInterpreterQObject::InterpretedValueRequested(UWORD NewValue)
{
    if (NewValue == mValue)
        return;
    mValue = NewValue;
    UpdateText();
}

void cJXCCValueInterpreterQObject::ExponentChangeRequested(double NewExponent)
{
    // A NaN on either side counts as a change.
    if (NewExponent == mExponent && !std::isnan(NewExponent))
        return;
    mExponent = NewExponent;
    UpdateText();
}

void cJXCCValueInterpreterQObject::FormatChangeRequested(const cJXCCFormat* Format)
{
    if (Format == mFormat)
        return;
    mFormat = Format;
    UpdateText();
}

void cJXCCValueInterpreterQObject::UpdateText()
{
    // Without a format there are no texts to give; the change is still announced.
    if (mFormat != nullptr && mFormat->GetType() != cJXCCFormat::DONT_INTERPRET)
    {
        const cValueUnitStrings texts = mFormat->InterpretValue(mValue, mExponent);
        emit ValueTextChanged(texts.GetValue());
        emit UnitsTextChanged(texts.GetUnits());
    }
    emit ValueChanged();
}
