#pragma once

#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QColor>
#include <QPainterPath>
#include <QPoint>

// A plain filled area, sharp or with rounded corners, that may also serve as a tap target:
// backgrounds, frames, translucent overlays and the blocking backdrops of the layered layout.
// One finger or the left mouse button give the same Pressed and Released.
class cColouredWidget : public cSingleTouchWidget
{
    Q_OBJECT
    Q_PROPERTY(int Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(bool MousePressRedirect READ GetMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ GetMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
public:
    cColouredWidget(QWidget* parent, const QColor& colour);
    ~cColouredWidget() override = default;

    void TouchBegin(QPoint point) override;
    void TouchUpdate(QPoint point) override;
    void TouchEnd(QPoint point) override;
    virtual void SetColour(const QColor& colour);

    // 0 to 255; a QPropertyAnimation on Alpha fades the widget.
    void SetAlpha(int alpha);
    int GetAlpha() const { return mColour.alpha(); }
    const QColor& GetColour() const { return mColour; }
    // The corners in the mask take alternateRadius, the others radius; pixels.
    void SetCornerRadius(int alternateRadius, int radius);
    // Bit 0 top-left, bit 1 top-right, bit 2 bottom-left, bit 3 bottom-right.
    void SetAlternateRadiusCorners(int mask);
    // A pressable widget also takes part in the press and release redirection of GUI tests.
    void SetPressable(bool pressable);
    bool IsPressable() const { return mPressable; }

    bool GetMousePressRedirect() const { return mMousePressRedirect; }
    void SetMousePressRedirect(bool redirect) { mMousePressRedirect = redirect; }
    bool GetMouseReleaseRedirect() const { return mMouseReleaseRedirect; }
    void SetMouseReleaseRedirect(bool redirect) { mMouseReleaseRedirect = redirect; }

signals:
    void Pressed(QPoint Pos);
    void Released(QPoint Pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsTransparent() const;
    void UpdateOpaquePaint();

    bool mPressable = false;
    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    QColor mColour;
    int mAlternateRadiusCorners = 0;
    int mAlternateRadius = 0;
    int mRadius = 0;
    QPainterPath mOutline;
};
