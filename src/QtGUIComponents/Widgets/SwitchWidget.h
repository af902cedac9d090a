#pragma once

#include "QtGUIComponents/Widgets/SwitchControlWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QColor>
#include <QString>

class cTextDisplay;

// The program's button: a switch of a few discrete states with an optional label whose text
// and style follow the state. Latching by default (each press steps to the next state);
// momentary (state 1 while held) for styles containing "MOMENTARY_". Drivers may set the
// state from the syscall thread: the change becomes visible through the queued
// StateChangedSignal on the GUI thread.
class cSwitchWidget : public cSwitchControlWidget
{
    Q_OBJECT
    Q_PROPERTY(QString LabelText READ GetLabelText WRITE SetLabelText)
    Q_PROPERTY(uint State READ GetState WRITE SetStateProperty)
    Q_PROPERTY(bool OnOff READ IsOn)
public:
    explicit cSwitchWidget(QWidget* parent);
    ~cSwitchWidget() override;

    void SetStyle(QString style, bool labelShiftsWhenPressed);
    QString GetStyle() const { return mStyle; }
    void SetNumberOfStates(UWORD count);
    UWORD GetNumberOfStates() const { return mNumberOfStates; }
    void SetMomentary(bool momentary) { mMomentary = momentary; }
    bool IsMomentary() const { return mMomentary; }
    void SetActOnPress(bool actOnPress) { mActOnPress = actOnPress; }
    void SetManualStateOnly(bool manualOnly) { mManualStateOnly = manualOnly; }
    // Off, on (every state but 0) and disabled; makes the label when there is none.
    void SetTextStyles(const sTextStyle& off, const sTextStyle& on, const sTextStyle& disabled);
    void SetOnOffTextStyles(const sTextStyle& off, const sTextStyle& on);
    void SetLabelText(QString offText, QString onText);
    void SetManualOnColour(const QColor& colour);

    UBYTE GetState() const { return mCurrentState; }
    bool IsOn() const { return mCurrentState != 0; }
    bool IsPressed() const { return mPressed; }
    UBYTE GetNextState() const;
    QString GetLabelText() const;
    cTextDisplay* GetLabel() const { return mLabel; }

    QSize sizeHint() const override;

    void TouchBegin(QPoint position) override;
    void TouchUpdate(QPoint position) override;
    void TouchEnd(QPoint position) override;

    virtual void EmitStateChanged();

signals:
    void StateChangedSignal(UBYTE NewState);
    void Pressed();
    void Released();

public slots:
    void SetState(UBYTE State) override;
    void SetLabelText(QString Label);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void StateChangeReceived();

private:
    void Press();
    void Release(bool nearButton);
    void Drag(bool nearButton);
    void UpdateLabel();
    const sTextStyle& StyleInForce() const;
    void PlaceLabel();
    void SetStateProperty(uint state) { SetState(static_cast<UBYTE>(state)); }

    UBYTE mShownState = 0;
    UWORD mNumberOfStates = 2;
    bool mActOnPress = true;
    bool mPressed = false;
    bool mManualStateOnly = false;
    bool mMomentary = false;
    QString mStyle;
    int mLabelLeft = 2;
    cTextDisplay* mLabel = nullptr;
    QString mOffLabelText;
    QString mOnLabelText;
    sTextStyle mOffTextStyle;
    sTextStyle mOnTextStyle;
    sTextStyle mDisabledTextStyle;
    bool mLabelShiftsWhenPressed = false;
    QColor mManualOnColour{0, 255, 0};
};
