#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace
{
const QSize kListSize(220, 240);

QPixmap Plain(QSize size, const QColor& colour)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Pictures for the list box family in the program's dark look, drawn here so the gallery
// needs nothing of the program's own factory.
class cGalleryGraphicsFactory : public cGraphicsFactoryInterface
{
public:
#define MM_GALLERY_MAKER(name)                                                                                         \
    QPixmap name(QSize size, QString) override { return Plain(size, QColor(128, 128, 128)); }
    MM_GRAPHICS_FACTORY_MAKERS(MM_GALLERY_MAKER)
#undef MM_GALLERY_MAKER
};

QPixmap Rounded(QSize size, const QColor& fill, const QColor& ground, double radius)
{
    QPixmap pixmap = Plain(size, ground);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    return pixmap;
}

// The makers the list box asks for; the others answer plain grey.
class cListboxGalleryFactory : public cGalleryGraphicsFactory
{
public:
    QPixmap GetListboxBackground(QSize size, QString style) override
    {
        return Rounded(size, style == QLatin1String("TFTACTIVE") ? QColor(235, 150, 40) : QColor(70, 72, 76),
                       QColor(236, 236, 236), 5.0);
    }
    QPixmap GetListboxItem(QSize size, QString style) override
    {
        QColor fill(44, 46, 50);
        if (style == QLatin1String("SELECTED"))
            fill = QColor(40, 110, 190);
        else if (style == QLatin1String("TFTACTIVE"))
            fill = QColor(235, 150, 40);
        else if (style == QLatin1String("TOUCHED"))
            fill = QColor(95, 98, 106);
        else if (style == QLatin1String("OVERWRITE")) fill = QColor(160, 45, 45);
        else if (style == QLatin1String("INACTIVE"))
            fill = QColor(26, 26, 28);
        return Rounded(size, fill, QColor(0, 0, 0), 3.0);
    }
    QPixmap GetScrollBarGroove(QSize size, QString) override { return Rounded(size, QColor(30, 30, 32), Qt::black, 3.0); }
    QPixmap GetScrollBarHandle(QSize size, QString) override
    {
        return Rounded(size, QColor(185, 185, 190), Qt::black, 3.0);
    }
};

// Once shown and painted, the list is scrolled as a finger on its handle would.
class cHandleDragOnShow : public QObject
{
public:
    cHandleDragOnShow(cListboxWidget* list, int distance) : QObject(list), mList(list), mDistance(distance)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mList && event->type() == QEvent::Show && !mDone)
        {
            mDone = true;
            // What the first paint does: the jump to the selection is used up first.
            mList->ApplyPendingScroll();
            const QRect handle = mList->GetListboxBoxWidget()->GetScrollHandleRect().translated(
                mList->GetListboxBoxWidget()->pos());
            const QPoint grip = handle.center();
            mList->TouchBegin(grip);
            for (int step = 1; step <= mDistance; ++step)
                mList->TouchUpdate(grip + QPoint(0, step));
            mList->TouchEnd(grip + QPoint(0, mDistance));
        }
        return false;
    }

private:
    cListboxWidget* mList;
    int mDistance;
    bool mDone = false;
};

cListboxWidget* MakeList(int count)
{
    cListboxWidget* list = new cListboxWidget(1, nullptr);
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("Scene %1").arg(i, 2, 10, QLatin1Char('0'));
    list->AddTextItems(texts);
    return list;
}
} // namespace

void PrepareListboxGallery()
{
    static cListboxGalleryFactory factory;
    if (gProjectGraphicsFactory == nullptr)
        gProjectGraphicsFactory = &factory;
    // A later call keeps the table there is.
    cFontManager::Init(1.0f);
}

// Lists of scenes at scale 1.
cGalleryPage* MakeListboxGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Listbox"));

    cListboxWidget* selected = MakeList(12);
    selected->SetSelectedIndex(2);
    page->AddState(QStringLiteral("Selected row"), selected, kListSize);

    // Pressed on a row, beside a disabled and an unselectable one.
    cListboxWidget* touched = MakeList(5);
    touched->SetSelectedIndex(0);
    touched->SetItemEnabled(3, false);
    touched->SetItemSelectable(4, false);
    touched->TouchBegin(QPoint(kListSize.width() / 2, 4 + touched->GetItemHeight() + 10));
    page->AddState(QStringLiteral("Touched row, inactive rows"), touched, kListSize);

    cListboxWidget* scrolled = MakeList(40);
    scrolled->SetSelectedIndex(0);
    new cHandleDragOnShow(scrolled, 80);
    page->AddState(QStringLiteral("Scrolled by its handle"), scrolled, kListSize);
    return page;
}
