#include "QtGUIComponents/Widgets/DragAndDropListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropListboxListener.h"
#include "QtGUIComponents/Widgets/DragAndDropListboxWidget.h"
#include "support/ListboxFixture.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <functional>

namespace
{
// A list whose drags are recorded instead of run, and whose drag events can name the list
// they come from (only a real drag loop would).
class cTestDragList : public cDragAndDropListboxWidget
{
public:
    cTestDragList() : cDragAndDropListboxWidget(1, nullptr) {}

    QList<QByteArray> mDraggedData;
    QList<QSize> mDragPixmapSizes;
    QObject* mOrigin = nullptr;
    // Run inside the drag loop, as other events would be; owned by the test.
    std::function<void()>* mDuringDrag = nullptr;

    using cDragAndDropListboxWidget::dragEnterEvent;
    using cDragAndDropListboxWidget::dragLeaveEvent;
    using cDragAndDropListboxWidget::dragMoveEvent;
    using cDragAndDropListboxWidget::dropEvent;

protected:
    Qt::DropAction ExecDrag(QDrag* drag) override
    {
        mDraggedData.append(drag->mimeData()->data(QStringLiteral("text/plain")));
        mDragPixmapSizes.append(drag->pixmap().size());
        if (mDuringDrag != nullptr)
        {
            // Whatever runs here may delete this list: nothing of it is touched afterwards.
            std::function<void()>* duringDrag = mDuringDrag;
            (*duringDrag)();
        }
        return Qt::CopyAction;
    }
    QObject* GetDragOrigin(const QDropEvent* event) const override
    {
        return mOrigin != nullptr ? mOrigin : cDragAndDropListboxWidget::GetDragOrigin(event);
    }
};

// Takes a drop by deleting the list it landed on, as a form rebuilding its lists would.
class cDeletingDropListener : public cDragAndDropListboxListener
{
public:
    void DropReceived(cDragAndDropListboxWidget* list, QDropEvent*) override { delete list; }
};

class cRecordingDropListener : public cDragAndDropListboxListener
{
public:
    void DropReceived(cDragAndDropListboxWidget* list, QDropEvent* event) override
    {
        mLists.append(list);
        mRows.append(cDragAndDropListboxWidget::DecodeRow(event->mimeData()));
    }
    QList<cDragAndDropListboxWidget*> mLists;
    QList<int> mRows;
};

QMimeData* RowData(const QByteArray& bytes)
{
    QMimeData* data = new QMimeData();
    data->setData(QStringLiteral("text/plain"), bytes);
    return data;
}

// Two lists in the fixture's world: rows 40 high in a box 192 x 200.
class DragAndDropListboxTest : public cListboxFixture
{
protected:
    std::unique_ptr<cTestDragList> MakeDragList(int count)
    {
        auto list = std::make_unique<cTestDragList>();
        list->SetTextStyles(mSelectedStyle, mNormalStyle, mTouchedStyle, mInactiveStyle);
        for (int i = 0; i < count; ++i)
            list->AddTextItem(QStringLiteral("Row %1").arg(i));
        list->resize(kBoxWidth + 8, kBoxHeight + 8);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->ApplyPendingScroll();
        return list;
    }
    // Enter, then drop, at y on target, of data from origin.
    bool Enter(cTestDragList* target, QObject* origin, const QByteArray& bytes, int y)
    {
        target->mOrigin = origin;
        mData.reset(RowData(bytes));
        QDragEnterEvent enter(QPoint(50, y), Qt::CopyAction, mData.get(), Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        target->dragEnterEvent(&enter);
        return enter.isAccepted();
    }
    bool Drop(cTestDragList* target, int y)
    {
        QDropEvent drop(QPointF(50, y), Qt::CopyAction, mData.get(), Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        target->dropEvent(&drop);
        return drop.isAccepted();
    }

    std::unique_ptr<QMimeData> mData;
};

TEST_F(DragAndDropListboxTest, OnlyASidewaysStrokeBeyond25PixelsDragsARow)
{
    auto list = MakeDragList(3);
    EXPECT_FALSE(list->testAttribute(Qt::WA_AcceptTouchEvents));
    EXPECT_TRUE(list->acceptDrops());
    // The overwrite look is a row background of its own.
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetListboxItem 182x36 OVERWRITE")));
    struct sCase
    {
        bool mEnabled;
        QPoint mMove;
        int mDrags;
    };
    const sCase cases[] = {{true, {25, 0}, 0}, {true, {-25, 3}, 0}, {true, {26, 0}, 1},
                           {true, {-26, 0}, 1}, {true, {0, 120}, 0}, {false, {60, 0}, 0}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mEnabled << " " << c.mMove.x() << "," << c.mMove.y());
        list->mDraggedData.clear();
        list->mDragEnabled = c.mEnabled;
        list->TouchBegin(QPoint(60, 50));
        list->TouchUpdate(QPoint(60, 50) + c.mMove);
        list->TouchEnd(QPoint(60, 50) + c.mMove);
        EXPECT_EQ(list->mDraggedData.size(), c.mDrags);
    }
    // The row pressed, 60 x 60 picture; the highlight cleared by the drag.
    list->mDraggedData.clear();
    list->mDragEnabled = true;
    list->TouchBegin(QPoint(60, 50));
    EXPECT_EQ(list->GetHighlightedIndex(), 1);
    list->TouchUpdate(QPoint(100, 50));
    ASSERT_EQ(list->mDraggedData.size(), 1);
    EXPECT_EQ(list->mDraggedData.first(), QByteArray("\x00\x01", 2));
    EXPECT_EQ(list->mDragPixmapSizes.first(), QSize(60, 60));
    EXPECT_EQ(list->GetHighlightedIndex(), -1);
}

TEST_F(DragAndDropListboxTest, TheRowTravelsAsTwoBytesHighFirst)
{
    EXPECT_EQ(cDragAndDropListboxWidget::EncodeRow(258), QByteArray("\x01\x02", 2));
    EXPECT_EQ(cDragAndDropListboxWidget::EncodeRow(65535), QByteArray("\xff\xff", 2));
    EXPECT_TRUE(cDragAndDropListboxWidget::EncodeRow(65536).isEmpty());
    EXPECT_TRUE(cDragAndDropListboxWidget::EncodeRow(-1).isEmpty());

    struct sCase
    {
        QByteArray mBytes;
        int mRow;
    };
    const sCase cases[] = {{QByteArray("\x01\x02", 2), 258}, {QByteArray("\x00\x00", 2), 0},
                           {QByteArray("\x01", 1), -1},      {QByteArray("\x01\x02\x03", 3), -1},
                           {QByteArray(), -1}};
    for (const sCase& c : cases)
    {
        std::unique_ptr<QMimeData> data(RowData(c.mBytes));
        EXPECT_EQ(cDragAndDropListboxWidget::DecodeRow(data.get()), c.mRow) << c.mBytes.toHex().constData();
    }
    QMimeData html;
    html.setData(QStringLiteral("text/html"), QByteArray("\x00\x01", 2));
    EXPECT_EQ(cDragAndDropListboxWidget::DecodeRow(&html), -1);

    // A press below the last row drags the last; an empty list drags nothing.
    auto list = MakeDragList(3);
    list->mDragEnabled = true;
    list->TouchBegin(QPoint(60, 190));
    list->TouchUpdate(QPoint(100, 190));
    ASSERT_EQ(list->mDraggedData.size(), 1);
    EXPECT_EQ(list->mDraggedData.first(), QByteArray("\x00\x02", 2));
    // Row 258 of a long list, scrolled to it, travels as 01 02.
    auto longList = MakeDragList(300);
    longList->SetScrollState(-1, 258 * kItemHeight);
    ASSERT_EQ(longList->GetPixelsOffset(), 258 * kItemHeight);
    longList->mDragEnabled = true;
    longList->TouchBegin(QPoint(60, 10));
    longList->TouchUpdate(QPoint(20, 10));
    ASSERT_EQ(longList->mDraggedData.size(), 1);
    EXPECT_EQ(longList->mDraggedData.first(), QByteArray("\x01\x02", 2));
    auto empty = MakeDragList(0);
    empty->mDragEnabled = true;
    empty->TouchBegin(QPoint(60, 50));
    empty->TouchUpdate(QPoint(100, 50));
    EXPECT_TRUE(empty->mDraggedData.isEmpty());
}

TEST_F(DragAndDropListboxTest, OnlyRowsOfAnotherListOfOursAreAccepted)
{
    auto target = MakeDragList(4);
    auto other = MakeDragList(3);
    cRecordingDropListener listener;
    target->mDropListener = &listener;
    QObject stranger;

    // Its own rows, a stranger's, another program's (no origin), malformed data, a row the
    // other list does not have: all refused, no indicator.
    EXPECT_FALSE(Enter(target.get(), target.get(), QByteArray("\x00\x01", 2), 50));
    EXPECT_FALSE(Enter(target.get(), &stranger, QByteArray("\x00\x01", 2), 50));
    target->mOrigin = nullptr;
    mData.reset(RowData(QByteArray("\x00\x01", 2)));
    QDragEnterEvent foreign(QPoint(50, 50), Qt::CopyAction, mData.get(), Qt::LeftButton, Qt::NoModifier);
    foreign.ignore();
    target->dragEnterEvent(&foreign);
    EXPECT_FALSE(foreign.isAccepted());
    EXPECT_FALSE(Drop(target.get(), 50));
    EXPECT_FALSE(Enter(target.get(), other.get(), QByteArray("\x00\x01\x00", 3), 50));
    EXPECT_FALSE(Enter(target.get(), other.get(), QByteArray("\x00\x03", 2), 50));
    EXPECT_FALSE(Drop(target.get(), 50));
    EXPECT_EQ(target->GetDropIndicatorIndex(), -1);
    EXPECT_TRUE(listener.mRows.isEmpty());

    // Row 2 of the other list, held at y 30: half a row down is row 1's boundary.
    EXPECT_TRUE(Enter(target.get(), other.get(), QByteArray("\x00\x02", 2), 30));
    EXPECT_EQ(target->GetDropIndicatorIndex(), 1);
    QDragMoveEvent move(QPoint(50, 65), Qt::CopyAction, mData.get(), Qt::LeftButton, Qt::NoModifier);
    target->dragMoveEvent(&move);
    EXPECT_EQ(target->GetDropIndicatorIndex(), 2);
    EXPECT_TRUE(Drop(target.get(), 65));
    EXPECT_EQ(listener.mRows, QList<int>{2});
    EXPECT_EQ(listener.mLists, QList<cDragAndDropListboxWidget*>{target.get()});
    EXPECT_EQ(target->GetDropIndicatorIndex(), -1);
}

TEST_F(DragAndDropListboxTest, AListDeletedDuringItsDragOrByItsDropListenerIsLeftAlone)
{
    // The source list goes while Qt's drag loop runs.
    QPointer<cTestDragList> source(MakeDragList(3).release());
    std::function<void()> deleteSource = [&source]() { delete source.data(); };
    source->mDuringDrag = &deleteSource;
    source->mDragEnabled = true;
    source->TouchBegin(QPoint(60, 50));
    source->TouchUpdate(QPoint(100, 50));
    EXPECT_TRUE(source.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The target list goes inside its listener's handling of the drop.
    auto other = MakeDragList(3);
    QPointer<cTestDragList> target(MakeDragList(4).release());
    cDeletingDropListener listener;
    target->mDropListener = &listener;
    ASSERT_TRUE(Enter(target.data(), other.get(), QByteArray("\x00\x01", 2), 30));
    EXPECT_TRUE(Drop(target.data(), 30));
    EXPECT_TRUE(target.isNull());
}

TEST_F(DragAndDropListboxTest, WithoutListenerTheDropIsRefusedAndTheIndicatorStays)
{
    auto target = MakeDragList(4);
    auto other = MakeDragList(3);
    ASSERT_TRUE(Enter(target.get(), other.get(), QByteArray("\x00\x00", 2), 70));
    EXPECT_EQ(target->GetDropIndicatorIndex(), 2);
    EXPECT_FALSE(Drop(target.get(), 70));
    EXPECT_EQ(target->GetDropIndicatorIndex(), 2);
    // The next drag in and out clears it.
    ASSERT_TRUE(Enter(target.get(), other.get(), QByteArray("\x00\x00", 2), 10));
    QDragLeaveEvent leave;
    target->dragLeaveEvent(&leave);
    EXPECT_EQ(target->GetDropIndicatorIndex(), -1);
}

TEST_F(DragAndDropListboxTest, TheIndicatorIsABarOrTheOverwriteRow)
{
    // No row backgrounds: only the box's own colour and the bar are painted.
    mFactory.SetAnswerNull(true);
    auto list = MakeDragList(8);
    const QColor ground = list->GetListboxBoxWidget()->grab().toImage().pixelColor(10, 100);
    auto isBar = [&](const QImage& image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c != ground && c.red() > 150 && c.green() < 100 && c.blue() < 100;
    };

    // Index 0 at the top: from y -6 to 1, so its lower two rows of pixels show, and it stops
    // short of the scroll bar.
    list->SetDropIndicatorIndex(0);
    QImage image = list->GetListboxBoxWidget()->grab().toImage();
    EXPECT_TRUE(isBar(image, 10, 0));
    EXPECT_TRUE(isBar(image, 10, 1));
    EXPECT_FALSE(isBar(image, 10, 2));
    EXPECT_TRUE(isBar(image, kBoxWidth - 9, 0));
    EXPECT_FALSE(isBar(image, kBoxWidth - 8, 0));

    // Index 2 with the list scrolled by 20: 80 - 20 - 6 = 54 to 61.
    list->SetScrollState(-1, 20);
    ASSERT_EQ(list->GetPixelsOffset(), 20);
    image = list->GetListboxBoxWidget()->grab().toImage();
    list->SetDropIndicatorIndex(2);
    image = list->GetListboxBoxWidget()->grab().toImage();
    EXPECT_FALSE(isBar(image, 10, 53));
    EXPECT_TRUE(isBar(image, 10, 54));
    EXPECT_TRUE(isBar(image, 10, 61));
    EXPECT_FALSE(isBar(image, 10, 62));

    // Mode 1: no bar; the target row has the overwrite background and the selected look.
    list->mDropMode = 1;
    image = list->GetListboxBoxWidget()->grab().toImage();
    EXPECT_FALSE(isBar(image, 10, 54));
    auto* box = static_cast<cDragAndDropListboxBoxWidget*>(list->GetListboxBoxWidget());
    bool selected = false;
    bool touched = true;
    bool inactive = true;
    EXPECT_EQ(box->GetItemBackground(2, nullptr, selected, touched, inactive), &box->GetOverwriteItemPixmap());
    EXPECT_TRUE(selected);
    EXPECT_FALSE(touched);
    EXPECT_FALSE(inactive);
    box->GetItemBackground(3, nullptr, selected, touched, inactive);
    EXPECT_FALSE(selected);
}
} // namespace
