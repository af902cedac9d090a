#pragma once

#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

class cTextDisplay;
class cValueInterpreterQObject;

// A rotary that also shows its value as a value text and a units text laid over the knob,
// filled by its driver's value interpreter. Every position change, the network's too, is
// announced with PositionUpdated.
class cRotaryValueWidget : public cRotaryWidget
{
    Q_OBJECT
public:
    cRotaryValueWidget(int flags, QWidget* parent);
    cRotaryValueWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int flags, QWidget* parent);
    cRotaryValueWidget(const sTextStyle& style, int flags, QWidget* parent);
    ~cRotaryValueWidget() override;

    void CreateTextDisplays(const sTextStyle& valueStyle, const sTextStyle& unitsStyle);
    void CreateTextDisplays(const sTextStyle& style);
    void ConnectValueInterpreter(cValueInterpreterQObject* interpreter);
    // The texts take their active look while an external control is attached.
    void ConnectDisplayAsConnected();
    void SetTextLayout(cUIUtility::eAlignment alignment, UBYTE inset);
    // Drops the pointers to the displays without deleting them.
    void ForgetTextDisplays();

    // Emits PositionUpdated on the calling thread when the position changed.
    void SetPositionNoSignal(float position) override;
    cTextDisplay* GetTextDisplay() override;
    cTextDisplay* GetUnitsTextDisplay() const { return mUnitsDisplay; }

signals:
    void PositionUpdated(float Position);

public slots:
    void UpdateToPosSlot(float FloatValue);
    void ExternalControlSlaved(bool ConnectionState);

private slots:
    void LayoutTextDisplays();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    sTextStyle mValueTextStyle;
    sTextStyle mUnitsTextStyle;
    cUIUtility::eAlignment mTextAlignment = cUIUtility::CENTRED;
    UBYTE mTextInset = 0;
    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
};
