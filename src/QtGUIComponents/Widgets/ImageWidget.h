#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QImage>
#include <QPixmap>
#include <QString>

// Shows one picture: a pixmap, an image, or the factory's icon for a style name.
// Scaling modes: 0 sizes the widget to the picture (fixed) and draws it unscaled; 1 scales
// the picture into the whole widget; 2 (and any other value) draws it unscaled at the top
// left and leaves the size alone.
class cImageWidget : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cImageWidget(QWidget* parent);
    ~cImageWidget() override = default;

    // A null pixmap changes nothing.
    void SetPixmap(const QPixmap& pixmap, int mode);
    void SetImage(const QImage& image, int mode);
    // The icon of the style at the widget's size; redrawn at every resize, then in mode 0.
    void SetStyle(const QString& style, int mode);

    QPixmap GetPixmap() const { return mPixmap; }
    int GetScalingMode() const { return mScalingMode; }
    bool HasStyle() const { return mHasStyle; }
    QString GetStyle() const { return mStyle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap mPixmap;
    int mScalingMode = 2;
    bool mHasStyle = false;
    QString mStyle;
};
