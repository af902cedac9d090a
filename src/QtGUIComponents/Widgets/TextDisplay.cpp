#include "QtGUIComponents/Widgets/TextDisplay.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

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
    InvalidateHints();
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
        InvalidateHints();
        updateGeometry();
        emit UpdateVisuals();
    }
    else if (style.mColour != mTextStyle.mColour)
    {
        mTextStyle.mColour = style.mColour;
        emit UpdateVisuals();
    }
}

void cTextDisplay::SetActiveTextColour(const QColor& colour)
{
    if (colour == mActiveTextColour)
        return;
    mActiveTextColour = colour;
    if (mActive)
        emit UpdateVisuals();
}

void cTextDisplay::SetActive(bool Active)
{
    if (Active == mActive)
        return;
    mActive = Active;
    emit UpdateVisuals();
}

void cTextDisplay::SetBackgroundColour(const QColor& colour)
{
    mBackgroundColour = colour;
    UpdateOpaquePaint();
    emit UpdateVisuals();
}

void cTextDisplay::SetBorderColour(const QColor& colour)
{
    mBorderColour = colour;
    UpdateOpaquePaint();
    emit UpdateVisuals();
}

void cTextDisplay::SetCornerRadius(int radius)
{
    mCornerRadius = radius;
    UpdateOpaquePaint();
    emit UpdateVisuals();
}

// An opaque square display with the pure-blue border marker covers its whole rectangle, so Qt
// need not paint what lies beneath it.
void cTextDisplay::UpdateOpaquePaint()
{
    if (mBackgroundColour.alpha() == 255 && mBorderColour == QColor(0, 0, 255) && mCornerRadius == 0)
    {
        setStyleSheet(QStringLiteral("background-color: rgb(50, 250, 50);"));
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    else
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

void cTextDisplay::SetBorderWidth(int width)
{
    if (width == mBorderWidth)
        return;
    mBorderWidth = width;
    emit UpdateVisuals();
}

void cTextDisplay::SetMargin(int margin)
{
    if (margin == mMargin)
        return;
    mMargin = margin;
    InvalidateHints();
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::SetAlignment(int alignment)
{
    if (static_cast<uint>(alignment) == (mAlignment & 0x1ff))
        return;
    InvalidateHints();
    mAlignment = (mAlignment & ~0x1ffu) | (static_cast<uint>(alignment) & 0x1ff);
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::SetIndent(int indent)
{
    mIndent = static_cast<int16_t>(indent);
    InvalidateHints();
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::SetOrientation(Qt::Orientation orientation)
{
    mOrientation = orientation;
    InvalidateHints();
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::SetTopAnchored(bool topAnchored)
{
    mTopAnchored = topAnchored;
    emit UpdateVisuals();
}

void cTextDisplay::UpdateLabel()
{
    InvalidateHints();
    updateGeometry();
    emit UpdateVisuals();
}

QFont cTextDisplay::TextFont() const
{
    return mTextStyle.mFont != nullptr ? mTextStyle.mFont->mFont : font();
}

Qt::Alignment cTextDisplay::VisualAlignment() const
{
    return QStyle::visualAlignment(layoutDirection(), Qt::Alignment(static_cast<int>(mAlignment & 0x1ff)));
}

int cTextDisplay::GetAscent() const
{
    if (mTextStyle.mFont == nullptr)
        return QFontMetrics(font()).ascent();
    mTextStyle.mFont->CacheMetrics();
    return mTextStyle.mFont->mAscent;
}

QSize cTextDisplay::GetNaturalSize() const
{
    const QFontMetrics metrics(TextFont(), const_cast<cTextDisplay*>(this));
    return QSize(metrics.horizontalAdvance(mText), metrics.height());
}

QRect cTextDisplay::GetDocumentRect() const
{
    QRect rect = contentsRect().adjusted(mMargin, mMargin, -mMargin, -mMargin);
    if (mIndent > 0)
    {
        const Qt::Alignment align = VisualAlignment();
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + mIndent);
        else if (align & Qt::AlignRight)
            rect.setRight(rect.right() - mIndent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + mIndent);
        else if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - mIndent);
    }
    return rect;
}

QSize cTextDisplay::SizeForWidth(int w) const
{
    if (minimumWidth() > 0)
        w = std::max(w, minimumWidth());
    int hextra = 2 * mMargin;
    int vextra = hextra;
    const Qt::Alignment align = VisualAlignment();
    if (mIndent > 0)
    {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += mIndent;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += mIndent;
    }
    const QMargins contents = contentsMargins();
    const int contentsWidth = contents.left() + contents.right();
    const int contentsHeight = contents.top() + contents.bottom();
    const QFontMetrics metrics(TextFont(), const_cast<cTextDisplay*>(this));
    const int flags = static_cast<int>(align) & ~(Qt::AlignHCenter | Qt::AlignVCenter);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, (w < 0 ? 2000 : w) - hextra - contentsWidth, 2000), flags, mText);
    return QSize(bounds.width() + hextra + contentsWidth, bounds.height() + vextra + contentsHeight)
        .expandedTo(minimumSize());
}

void cTextDisplay::ComputeHints() const
{
    const_cast<cTextDisplay*>(this)->ensurePolished();
    mHintsValid = true;
    mSizeHint = SizeForWidth(-1);
    mMinimumSizeHint = QSize(SizeForWidth(0).width(), std::min(mSizeHint.height(), SizeForWidth(16777215).height()));
    mHintsSizePolicy = sizePolicy();
}

QSize cTextDisplay::minimumSizeHint() const
{
    if (!mHintsValid || !(mHintsSizePolicy == sizePolicy()))
        ComputeHints();
    return mMinimumSizeHint;
}

QSize cTextDisplay::sizeHint() const
{
    if (!mHintsValid)
        ComputeHints();
    return mSizeHint;
}

int cTextDisplay::heightForWidth(int w) const
{
    return SizeForWidth(w).height();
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
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, width(), height()), mCornerRadius, mCornerRadius);
    painter.fillPath(outer, mBorderColour);
    const double innerRadius = std::max(0, mCornerRadius - mBorderWidth);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(mBorderWidth, mBorderWidth, width() - 2 * mBorderWidth, height() - 2 * mBorderWidth),
                         innerRadius, innerRadius);
    painter.fillPath(inner, mBackgroundColour);
    if (mText.isEmpty())
        return pixmap;

    QFont font = TextFont();
    const QColor normal = mTextStyle.mColour != nullptr ? *mTextStyle.mColour : palette().color(QPalette::WindowText);
    painter.setPen(mActive ? mActiveTextColour : normal);
    if (mTopAnchored)
    {
        const int pointSize = std::max(0, std::min(255, font.pointSize()));
        const int shift = EstimateTextTopGap(mText, static_cast<UBYTE>(pointSize));
        painter.setFont(font);
        painter.drawText(QRect(QPoint(0, -shift - 3), QPoint(width() - 1, height() - 1)),
                         mTextFlags | Qt::AlignHCenter, mText);
        return pixmap;
    }
    QRect document = GetDocumentRect();
    if (mOrientation == Qt::Vertical)
    {
        painter.translate(width(), 0);
        painter.rotate(90);
        document = QRect(0, 0, height(), width());
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    painter.setFont(font);
    painter.drawText(document, static_cast<int>(VisualAlignment()) | static_cast<int>(mAlignment & ~0x1ffu) | mTextFlags,
                     mText);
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
