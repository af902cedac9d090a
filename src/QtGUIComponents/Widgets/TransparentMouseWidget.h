#pragma once

#include <QWidget>

// A transparent layer over a QML view. On a touch screen Qt turns every touch into a mouse
// event as well; with swallowing on, those copies stop here so the view sees the touch once.
class cTransparentMouseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cTransparentMouseWidget(QWidget* parent);

    void SetSwallowSynthesizedMouseEvents(bool swallow) { mSwallowSynthesized = swallow; }
    bool SwallowsSynthesizedMouseEvents() const { return mSwallowSynthesized; }

protected:
    bool event(QEvent* event) override;

private:
    bool mSwallowSynthesized = false;
};
