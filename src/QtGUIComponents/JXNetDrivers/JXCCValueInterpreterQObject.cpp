#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"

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
