#pragma once

#include "QtGUIComponents/Widgets/SwitchControlWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QColor>
#include <QString>
#include <atomic>

class cSwitchImages;
class cTextDisplay;
class QTimer;

// The program's button: a switch of a few discrete states drawn from the switch-image cache's
// pictures for its style (or by itself when the style is unknown), with an optional label whose
// text and style follow the state. Latching by default (each press steps to the next state);
// momentary (state 1 while held) for styles containing "MOMENTARY_"; optionally acting on
// release, on a 1 s hold, as a radio button or only through SetState. Drivers may set the
// state from the syscall thread: the state bytes are atomic and the change becomes visible
// through the queued StateChangedSignal on the GUI thread.
class cSwitchWidget : public cSwitchControlWidget
{
    Q_OBJECT
    Q_PROPERTY(bool MousePressRedirect READ GetMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ GetMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
    Q_PROPERTY(QString LabelText READ GetLabelText WRITE SetLabelText)
    Q_PROPERTY(uint State READ GetState WRITE SetStateProperty)
    Q_PROPERTY(bool OnOff READ IsOn)
public:
    explicit cSwitchWidget(QWidget* parent);
    ~cSwitchWidget() override;

    void SetStyle(QString style, bool labelShiftsWhenPressed);
    QString GetStyle() const { return mStyle; }
    void RebuildImages();
    // The set is not owned; its state count becomes the switch's.
    void SetSwitchImages(cSwitchImages* images);
    cSwitchImages* GetSwitchImages() const { return mSwitchImages; }
    void SetNumberOfStates(UWORD count);
    UWORD GetNumberOfStates() const { return mNumberOfStates; }
    void SetMomentary(bool momentary) { mMomentary = momentary; }
    bool IsMomentary() const { return mMomentary; }
    void SetActOnPress(bool actOnPress) { mActOnPress = actOnPress; }
    bool IsActOnPress() const { return mActOnPress; }
    void SetRadioBehaviour(bool radio) { mRadioBehaviour = radio; }
    bool HasRadioBehaviour() const { return mRadioBehaviour; }
    void SetManualStateOnly(bool manualOnly) { mManualStateOnly = manualOnly; }
    bool IsManualStateOnly() const { return mManualStateOnly; }
    void SetPressAndHoldEnabled(bool enabled);
    bool IsPressAndHoldTimerActive() const;
    // Show the state the next press would give.
    void SetDisplayNextState(bool displayNext);
    UBYTE GetShownState() const { return mShownState; }
    void SetImageMargins(int top, int right, int bottom, int left);
    void SetImageMargins(int horizontal, int vertical);
    // Both need the label, made with the text styles.
    void SetLabelAlignment(int alignment);
    void SetLabelLeft(int left);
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

    bool GetMousePressRedirect() const { return mMousePressRedirect; }
    void SetMousePressRedirect(bool redirect) { mMousePressRedirect = redirect; }
    bool GetMouseReleaseRedirect() const { return mMouseReleaseRedirect; }
    void SetMouseReleaseRedirect(bool redirect) { mMouseReleaseRedirect = redirect; }

    QSize sizeHint() const override;
    // Style sheets of generated forms have no effect on switches.
    virtual void setStyleSheet(const QString&) {}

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
    void PressAndHoldTimeout();

private:
    void Press();
    void Release(bool nearButton);
    void Drag(bool nearButton);
    void UpdateLabel();
    const sTextStyle& StyleInForce() const;
    void PlaceLabel();
    void SetStateProperty(uint state) { SetState(static_cast<UBYTE>(state)); }
    void MakeImages();
    void StartHoldTimer();
    void StopHoldTimer();

    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    std::atomic<UBYTE> mShownState{0};
    std::atomic<UWORD> mNumberOfStates{2};
    bool mActOnPress = true;
    bool mPressed = false;
    bool mManualStateOnly = false;
    std::atomic<bool> mDisplayNextState{false};
    bool mMomentary = false;
    bool mRadioBehaviour = false;
    bool mPressAndHold = false;
    QTimer* mPressAndHoldTimer = nullptr;
    QString mStyle;
    cSwitchImages* mSwitchImages = nullptr;
    bool mImagesPending = false;
    int mImageMarginTop = 0;
    int mImageMarginRight = 0;
    int mImageMarginBottom = 0;
    int mImageMarginLeft = 0;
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
