#include "QtGUIComponents/Widgets/TextDisplay.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QFontMetrics>
#include <QPainter>

cTextDisplay::cTextDisplay(QWidget* parent) : cSquishableWidget(parent)
{
    Construct();
}

cTextDisplay::cTextDisplay(const QString& text, const sTextStyle& style, QWidget* parent)
    : cSquishableWidget(parent), mText(text), mTextStyle(style)
{
    Construct();
}

void cTextDisplay::Construct()
{
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    connect(this, &cTextDisplay::UpdateVisuals, this, &cTextDisplay::UpdatePixmap);
    connect(this, &cTextDisplay::CallSetVisible, this, &QWidget::setVisible, Qt::QueuedConnection);
}

void cTextDisplay::TextChanged(QString Text)
{
    SetText(Text);
}

void cTextDisplay::SetText(QString Text)
{
    mText = Text;
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::ThreadSafeSetVisible(bool Visible)
{
    emit CallSetVisible(Visible);
}

void cTextDisplay::SetTextStyle(const sTextStyle& style)
{
    if (style.mFont != mTextStyle.mFont)
    {
        mTextStyle = style;
        updateGeometry();
        emit UpdateVisuals();
    }
    else if (style.mColour != mTextStyle.mColour)
    {
        mTextStyle.mColour = style.mColour;
        emit UpdateVisuals();
    }
}

void cTextDisplay::SetMargin(int margin)
{
    if (margin == mMargin)
        return;
    mMargin = margin;
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::SetAlignment(int alignment)
{
    if (alignment == mAlignment)
        return;
    mAlignment = alignment;
    updateGeometry();
    emit UpdateVisuals();
}

QFont cTextDisplay::TextFont() const
{
    return mTextStyle.mFont != nullptr ? mTextStyle.mFont->mFont : font();
}

QSize cTextDisplay::sizeHint() const
{
    const QFontMetrics metrics(TextFont());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 2000, 2000), mAlignment & ~Qt::AlignCenter, mText);
    const QMargins contents = contentsMargins();
    return QSize(bounds.width() + 2 * mMargin + contents.left() + contents.right(),
                 bounds.height() + 2 * mMargin + contents.top() + contents.bottom())
        .expandedTo(minimumSize());
}

QSize cTextDisplay::minimumSizeHint() const
{
    return sizeHint();
}

void cTextDisplay::UpdatePixmap()
{
    mPixmapDirty = true;
    if (width() != 0 && height() != 0)
        cDrawingUtility::ThreadSafeUpdate(this);
}

void cTextDisplay::resizeEvent(QResizeEvent*)
{
    UpdatePixmap();
}

QPixmap cTextDisplay::RenderPixmap()
{
    if (width() == 0 || height() == 0)
        return QPixmap();
    QPixmap pixmap(size());
    pixmap.fill(QColor(0, 0, 0, 0));
    if (!mText.isEmpty())
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setFont(TextFont());
        painter.setPen(mTextStyle.mColour != nullptr ? *mTextStyle.mColour : palette().color(QPalette::WindowText));
        const QRect document = contentsRect().marginsRemoved(QMargins(mMargin, mMargin, mMargin, mMargin));
        painter.drawText(document, mAlignment | mTextFlags, mText);
    }
    return pixmap;
}

void cTextDisplay::paintEvent(QPaintEvent*)
{
    if (mPixmapDirty)
    {
        mPixmapDirty = false;
        mPixmap = RenderPixmap();
    }
    if (mPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, mPixmap);
}
