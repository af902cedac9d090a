#pragma once

#include "QtGUIComponents/Widgets/LEDWidgetBase.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QColor>
#include <QString>
#include <atomic>

class cTextDisplay;

// A lamp that lights by showing a text: the text is visible while the LED is on. Drivers set
// it from the syscall thread; the visibility changes on the GUI thread. Set the text style
// first: it makes the text.
class cTextLEDWidget : public cLEDWidgetBase
{
    Q_OBJECT
public:
    explicit cTextLEDWidget(QWidget* parent);
    ~cTextLEDWidget() override;

    void SetTextStyle(const sTextStyle& style);
    void SetText(QString text);
    void SetBackground(QColor colour);
    // Non-zero: a byte lights the LED only when all mask bits are set.
    void SetLEDMask(UBYTE mask) { mLEDMask = mask; }

    bool IsLEDOn() const { return mLEDOn; }
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }

signals:
    void StateChanged();

public slots:
    void SetLED(UBYTE NewState) override;
    void SetLED(bool NewState);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    cTextDisplay* mTextDisplay = nullptr;
    std::atomic<bool> mLEDOn{false};
    std::atomic<UBYTE> mLEDMask{0};
};
