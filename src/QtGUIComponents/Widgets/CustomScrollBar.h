#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QScrollBar>

// A thin scroll bar drawn from factory pictures: a background colour, a groove over the whole
// bar and a handle placed by the value. Mouse and keys work as in QScrollBar. GUI thread only.
class cCustomScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    cCustomScrollBar(QWidget* parent, bool horizontal, UBYTE handleLength, UBYTE thickness,
                     const QColor& background);
    ~cCustomScrollBar() override = default;

    // Where the handle is drawn for the current value; at the start when there is no range.
    QRect GetHandleRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap mHandlePixmap;
    QRect mGrooveRect;
    QPixmap mGroovePixmap;
    UBYTE mHandleLength;
    UBYTE mThickness;
    QColor mBackgroundColour;
};
