#include "QtGUIComponents/Widgets/CustomHeader.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

cCustomHeader::cCustomHeader(const QPixmap& indicator, const sTextStyle* style, Qt::Orientation orientation,
                             QWidget* parent)
    : QHeaderView(orientation, parent), mIndicatorPixmap(indicator), mTextStyle(style)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionCountChanged, this, &cCustomHeader::SectionCountChanged);
}

void cCustomHeader::SetSectionSize(int width, int height)
{
    mSectionWidth = width;
    mSectionHeight = height;
    if (orientation() == Qt::Vertical)
    {
        setFixedWidth(width);
        setMinimumSectionSize(height);
        setMaximumSectionSize(height);
    }
    else
    {
        setFixedHeight(height);
        setMinimumSectionSize(width);
        setMaximumSectionSize(width);
    }
}

void cCustomHeader::SectionCountChanged(int /*oldCount*/, int /*newCount*/)
{
    const int size = orientation() == Qt::Horizontal ? mSectionWidth : mSectionHeight;
    for (int i = 0; i < count(); ++i)
        resizeSection(i, size);
}

void cCustomHeader::Update()
{
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cCustomHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->localPos().toPoint();
    const int index = logicalIndexAt(orientation() == Qt::Horizontal ? position.x() : position.y());
    if (index >= 0)
        emit HeaderClicked(index);
}

void cCustomHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    cDrawingUtility::SetRenderHints(painter);
    QRect r = rect;
    if (orientation() == Qt::Horizontal)
        r.adjust(2, 0, -2, -2);
    else
        r.adjust(0, 2, -2, -2);
    painter->drawPixmap(r, cGraphicsFactory::Instance()->GetButtonPixmap(r.size(), QStringLiteral("TABLE_HEADER_BUTTON")));

    // A model that gives fewer entries, or none, shows an empty title and no picture.
    const QStringList entries = model() != nullptr
                                    ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toStringList()
                                    : QStringList();
    const QString title = entries.value(0);
    const int flag = entries.value(1).toInt(nullptr, 10);

    painter->save();
    if (mTextStyle != nullptr && mTextStyle->mColour != nullptr)
        painter->setPen(*mTextStyle->mColour);
    if (mTextStyle != nullptr && mTextStyle->mFont != nullptr)
        painter->setFont(QFont(mTextStyle->mFont->mFont));
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, title);
    painter->restore();

    if (flag != 0)
    {
        const double s = GetScreenScalingFactor();
        const QRect target(static_cast<int>(rect.left() + 4 * s),
                           static_cast<int>((rect.top() + rect.bottom()) / 2 - mIndicatorPixmap.height() * s * 0.5),
                           static_cast<int>(mIndicatorPixmap.width() * s),
                           static_cast<int>(mIndicatorPixmap.height() * s));
        painter->drawPixmap(target, mIndicatorPixmap);
    }
}
