#pragma once

#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QColor>
#include <QWidget>

class cTextDisplay;

// A value shown as two texts side by side, the value and its units, each in its own style;
// the texts come from a value interpreter.
class cTwinTextWidget : public QWidget
{
    Q_OBJECT
public:
    // No displays.
    explicit cTwinTextWidget(QWidget* parent);
    cTwinTextWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, QWidget* parent);
    ~cTwinTextWidget() override = default;

    // The interpreter's texts go to the two displays, and it sends its current texts at once.
    void ConnectValueInterpreter(QObject* interpreter);

    // The control's connected look shows on both texts; connecting twice changes nothing.
    void ConnectActiveDisplay(QObject* control);
    void SetBackgroundColour(const QColor& colour);

    cTextDisplay* GetValueDisplay() const { return mValueDisplay; }
    cTextDisplay* GetUnitsDisplay() const { return mUnitsDisplay; }

signals:
    void MousePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
};
