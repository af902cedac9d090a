#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FlickablePager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QSize kPagerSize(300, 220);

// Once shown and started, the pager is dragged to the left by `distance` and held there.
class cDragOnShow : public QObject
{
public:
    cDragOnShow(cFlickablePager* pager, int distance) : QObject(pager), mPager(pager), mDistance(distance)
    {
        pager->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mPager && event->type() == QEvent::Show && !mDone)
        {
            mDone = true;
            // After the machine's start, which was queued at construction.
            QTimer::singleShot(0, this, [this] { Drag(); });
        }
        return false;
    }

private:
    void Send(QEvent::Type type, QPoint p)
    {
        QWidget* area = mPager->GetDragArea();
        const QPoint global = area->mapToGlobal(p);
        QMouseEvent event(type, p, p, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    }
    void Drag()
    {
        const int y = mPager->height() / 2;
        const int x = mPager->width() * 3 / 4;
        Send(QEvent::MouseButtonPress, QPoint(x, y));
        Send(QEvent::MouseMove, QPoint(x - 10, y));
        Send(QEvent::MouseMove, QPoint(x - mDistance, y));
    }

    cFlickablePager* mPager;
    int mDistance;
    bool mDone = false;
};

cFlickablePager* MakePager()
{
    cFlickablePager* pager = new cFlickablePager(nullptr);
    pager->setAutoFillBackground(true);
    QPalette ground = pager->palette();
    ground.setColor(QPalette::Window, QColor(24, 24, 26));
    pager->setPalette(ground);
    const QColor colours[] = {QColor(40, 110, 190), QColor(60, 150, 80), QColor(190, 90, 40)};
    for (int i = 0; i < 3; ++i)
    {
        QWidget* page = pager->AddPage();
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, colours[i]);
        palette.setColor(QPalette::WindowText, Qt::white);
        page->setPalette(palette);
        QVBoxLayout* layout = new QVBoxLayout(page);
        QLabel* label = new QLabel(QStringLiteral("Page %1").arg(i + 1), page);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    return pager;
}
} // namespace

cGalleryPage* MakeFlickablePagerGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("FlickablePager"));
    page->AddState(QStringLiteral("First of three pages"), MakePager(), kPagerSize);
    cFlickablePager* turning = MakePager();
    new cDragOnShow(turning, 120);
    page->AddState(QStringLiteral("Turning to the next page"), turning, kPagerSize);
    return page;
}
