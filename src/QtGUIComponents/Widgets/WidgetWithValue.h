#pragma once

#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QColor>
#include <QWidget>

class cTwinTextWidget;

// A labelled value readout: a caption widget beside the value and units texts of an interpreter.
class cWidgetWithValue : public QWidget
{
    Q_OBJECT
public:
    explicit cWidgetWithValue(QWidget* parent);
    cWidgetWithValue(QWidget* label, QObject* interpreter, const sTextStyle& valueStyle, const sTextStyle& unitsStyle,
                     int labelPosition, int spacing, QWidget* parent);
    cWidgetWithValue(QWidget* label, QObject* interpreter, const sTextStyle& style, int labelPosition, int spacing,
                     QWidget* parent);
    ~cWidgetWithValue() override = default;

    void Init(QWidget* label, QObject* interpreter, const sTextStyle& valueStyle, const sTextStyle& unitsStyle,
              int labelPosition, int spacing);
    void SetBackgroundColour(const QColor& colour);
    cTwinTextWidget* GetTwinText() const { return mTwinText; }

private:
    cTwinTextWidget* mTwinText = nullptr;
};
