#pragma once

#include "QtGUIComponents/Widgets/UserControl.h"

#include <QColor>
#include <QLineF>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <atomic>
#include <memory>

class QPainterPath;
class QRadialGradient;
struct sRotaryImages;

// The on-screen knob: shows the position 0..1 as a pointer angle in whole steps and is turned
// by dragging across it (right and up clockwise, 270 pixels for the whole travel, an eighth of
// that with Control). Drawn as a shaded disc with a pointer line, or from an image set whose
// pointer picture is turned. The dial and pointer are drawn once per size, colour or image
// set; a position change only re-turns the pointer at the next paint.
class cRotaryWidget : public cUserControl
{
    Q_OBJECT
public:
    enum eStandardRotarySizes
    {
        ROTARY_SIZE_LARGE = 0,
        ROTARY_SIZE_MEDIUM = 1,
        ROTARY_SIZE_SMALL = 2,
        ROTARY_SIZE_TINY = 3,
    };

    cRotaryWidget(int flags, QWidget* parent);
    ~cRotaryWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void TouchBegin(QPoint position) override;
    void TouchUpdate(QPoint position) override;
    void TouchEnd(QPoint position) override;
    void SetPosition(float position) override;
    // From any thread: stores the position and angle and asks for a repaint.
    void SetPositionNoSignal(float position) override;

    // Fixed sizes that do not follow the screen scaling.
    void SetStandardSize(eStandardRotarySizes size);
    // The image look from now on; images is not owned and must outlive the widget. With
    // resize the widget takes the images' size plus the margins.
    void SetRotaryImageData(sRotaryImages& images, bool resize);
    void SetColour(const QColor& colour);
    void SetMarkerColour(const QColor& colour);
    // 0 no arc, 1 from the start of travel, 2 from the top (centred values).
    void SetArcMode(int mode);
    void SetArcInset(float inset);
    void SetMarkerPosition(float position);
    void SetBackgroundColour(const QColor& colour);

    int GetAngle() const { return mAngle.load(std::memory_order_relaxed); }
    int GetMarkerAngle() const { return mMarkerAngle; }
    QLineF GetMarkerLine() const { return mMarkerLine; }
    float GetRadius() const { return mRadius; }
    float GetXMargin() const { return mXMargin; }
    float GetYMargin() const { return mYMargin; }
    int GetArcOffset() const { return mArcOffset; }

    // Placeholder style sheets of generated forms must not change the look.
    virtual void setStyleSheet(const QString& styleSheet);
    virtual void CreateImagePixmaps();
    virtual void UpdateRotatedPixmap();

signals:
    void RequestPixmapUpdate();

private slots:
    void CreateRotary();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The angle of a position on the current step grid.
    int AngleOfPosition(float position) const;

    QPoint mLastTouchPoint;
    float mDiameter = 0;
    float mRadius = 0;
    // Written by drivers on the syscall thread, read by the paint.
    std::atomic<int> mAngle{45};
    int mMinAngle = 45;
    int mMaxAngle = 315;
    UBYTE mStepAngle = 2;
    std::atomic<bool> mRotatedPixmapValid{false};
    // Normal, connected, disabled overlay.
    std::unique_ptr<QPixmap[]> mBasePixmaps;
    sRotaryImages* mImages = nullptr;
    UWORD mSteps = 135;
    // Screen angle of the marker tick; 0 is none.
    int mMarkerAngle = 0;
    QLineF mMarkerLine;
    float mPointerWidth = 3.0f;
    QPixmap mPointerPixmap;
    std::unique_ptr<QRadialGradient> mGradient;
    std::unique_ptr<QPainterPath> mDialPath;
    std::unique_ptr<QPainterPath> mRingPath;
    QPixmap mRotatedPixmap;
    QColor mColour{70, 70, 70, 190};
    QColor mMarkerColour{255, 255, 255, 255};
    float mYMargin = 0;
    float mXMargin = 0;
    QRect mDialRect;
    int mArcMode = 0;
    bool mShowArc = false;
    int mArcStart = 225;
    int mArcOffset = 0;
    float mArcInset = 1.5f;
    QPoint mSavedCursorPos;
    int mSpan = 270;
    QColor mBackgroundColour;
    bool mFillBackground = false;

private:
    void UpdateDialGeometry();
    void UpdateMarkerLine();
    void CreateVectorRotary();
};
