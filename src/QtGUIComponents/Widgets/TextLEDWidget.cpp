#include "QtGUIComponents/Widgets/TextLEDWidget.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

cTextLEDWidget::cTextLEDWidget(QWidget* parent) : cLEDWidgetBase(parent)
{
}

cTextLEDWidget::~cTextLEDWidget()
{
    emit AboutToBeDeleted();
}

void cTextLEDWidget::SetTextStyle(const sTextStyle& style)
{
    if (mTextDisplay == nullptr)
    {
        mTextDisplay = new cTextDisplay(QString(), style, this);
        mTextDisplay->setFixedSize(size());
        mTextDisplay->setVisible(mLEDOn);
    }
    mTextDisplay->SetTextStyle(style);
}

void cTextLEDWidget::SetText(QString text)
{
    if (mTextDisplay == nullptr)
    {
        LogError(JX_HERE, "First set a style!");
        return;
    }
    mTextDisplay->SetText(text);
}

void cTextLEDWidget::SetBackground(QColor colour)
{
    if (mTextDisplay == nullptr)
    {
        LogError(JX_HERE, "First set a style!");
        return;
    }
    mTextDisplay->SetBackgroundColour(colour);
}

void cTextLEDWidget::SetLED(bool NewState)
{
    if (mTextDisplay == nullptr)
        return;
    if (NewState != mLEDOn)
        emit StateChanged();
    mLEDOn = NewState;
    mTextDisplay->ThreadSafeSetVisible(NewState);
}

void cTextLEDWidget::SetLED(UBYTE NewState)
{
    const UBYTE mask = mLEDMask;
    if (mask != 0)
        SetLED(static_cast<bool>((NewState & mask) == mask));
    else
        SetLED(UBYTEToBool(NewState));
}

void cTextLEDWidget::resizeEvent(QResizeEvent*)
{
    if (mTextDisplay != nullptr)
        mTextDisplay->setFixedSize(size());
}
