#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;
class cJXCCFormat;
class cJXCCValueInterpreterQObject;

// A small floating value label beside the point where the user changes a value (a band
// handle of a graph): it sizes itself to its texts, stays inside its parent, fades in on a
// change and out once no change has come for the display time. Its visibility is its opacity
// alone. Presses pass through it. GUI thread only.
class cJXCCTextHover : public cTwinTextWidget
{
    Q_OBJECT
public:
    // format is not owned and must outlive the hover; the parent bounds where it is placed.
    cJXCCTextHover(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, const cJXCCFormat* format,
                   QWidget* parent);
    ~cJXCCTextHover() override = default;

    // A new raw value at a new anchor; show asks for a fade-in, otherwise it only moves.
    void ShowValue(UWORD value, int x, int y, bool above, bool show);
    void HideValueImmediately(bool skipNextFadeIn);
    void SetHoverEnabled(bool enabled);
    void SetDurations(int fadeInMs, int displayMs, int fadeOutMs);
    void MoveToAnchor(int x, int y, bool above);

    double GetOpacity() const;

signals:
    void TriggerUpdateWidth(bool ShowValue);

public slots:
    void AnimateValueText();

private slots:
    void HideValue();
    void UpdateWidth(bool ShowValue);

private:
    cJXCCValueInterpreterQObject* mInterpreter;
    QGraphicsOpacityEffect* mOpacityEffect;
    QPropertyAnimation* mOpacityAnimation;
    QTimer* mHideTimer;
    QWidget* mBoundingWidget;
    bool mSkipNextFadeIn = true;
    bool mEnabled = false;
    int mFadeInTime = 500;
    int mDisplayTime = 2000;
    int mFadeOutTime = 1000;
    int mAnchorX = 0;
    int mAnchorY = 0;
    bool mAbove = false;
};
