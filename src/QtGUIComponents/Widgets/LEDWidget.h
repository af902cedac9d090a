#pragma once

#include "QtGUIComponents/Widgets/LEDWidgetBase.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <array>

// An on/off lamp. Its off and on pictures are rendered once, at the size the widget has
// then, either as a shaded round lamp in a colour or from a pair of images, and afterwards
// only stretched: size the widget before SetColour or SetImage.
class cLEDWidget : public cLEDWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(bool State READ GetState)
public:
    explicit cLEDWidget(QWidget* parent);
    ~cLEDWidget() override;

    void SetColour(const QColor& colour);
    // images[0] off, images[1] on. They are copied (implicitly shared), so the caller's pair
    // need not outlive the lamp. fixSize fixes the widget to the off image's size.
    void SetImage(const QImage* images, bool fixSize);
    // Takes effect at the next SetLED.
    void SetInvert(bool invert) { mInvert = invert; }
    // Non-zero: a byte lights the lamp only when all mask bits are set.
    void SetMask(UBYTE mask);

    bool GetState() const { return mState; }
    bool IsInverted() const { return mInvert; }
    UBYTE GetMask() const { return mMask; }
    QColor GetColour() const { return mColour; }
    // The rendered pictures: 0 off, 1 on.
    const QPixmap& GetPixmap(int index) const { return mPixmaps[index != 0 ? 1 : 0]; }

signals:
    void StateChanged();
    void RequestPixmapUpdate();

public slots:
    void SetLED(UBYTE NewState) override;
    void SetLED(bool NewState);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void CreateLED();

private:
    std::array<QPixmap, 2> mPixmaps;
    std::array<QImage, 2> mImages;
    bool mHasImages = false;
    QColor mColour{0, 255, 0, 255};
    bool mState = false;
    bool mInvert = false;
    UBYTE mMask = 0;
};
