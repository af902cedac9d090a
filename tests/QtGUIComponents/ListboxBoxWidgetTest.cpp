#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "support/ListboxFixture.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
class ListboxBoxWidgetTest : public cListboxFixture
{
protected:
    qint64 ItemPicture(const char* style, int width = kBoxWidth - 10)
    {
        return cGraphicsFactory::Instance()->GetListboxItem(QSize(width, kItemHeight - 4), style).cacheKey();
    }
};

TEST_F(ListboxBoxWidgetTest, RowsStartAtTheOffsetAndStopAtTheBottom)
{
    cListboxWidget* list = MakeList(20);
    EXPECT_EQ(QRect(4, 4, kBoxWidth, kBoxHeight), Box()->geometry());
    // | offset | first index | its top | rows painted |
    struct sCase
    {
        int mOffset;
        int mFirst;
        int mTop;
        int mRows;
    };
    const sCase cases[] = {{25, 0, -25, 6}, {80, 2, 0, 5}, {0, 0, 0, 5}, {596, 14, -36, 6}};
    for (const sCase& c : cases)
    {
        list->SetPixelsOffset(c.mOffset);
        const auto rows = PaintRows();
        ASSERT_EQ(static_cast<size_t>(c.mRows), rows.size()) << c.mOffset;
        EXPECT_EQ(c.mFirst, rows.front().first) << c.mOffset;
        // The text leaves the scroll bar and the 4-pixel strip under the row.
        EXPECT_EQ(QRect(0, c.mTop, kBoxWidth - 8, kItemHeight - 4), rows.front().second.mRect) << c.mOffset;
        EXPECT_EQ(c.mTop + kItemHeight, rows.at(1).second.mRect.top()) << c.mOffset;
    }
    // Without the scroll bar the text spans the box.
    list->SetScrollBarHidden(true);
    list->SetPixelsOffset(0);
    EXPECT_EQ(kBoxWidth, PaintRows().front().second.mRect.width());
}

TEST_F(ListboxBoxWidgetTest, TheHandleRunsDownTheGrooveAndIsMissingWhenAllFits)
{
    cListboxWidget* list = MakeList(20);
    EXPECT_EQ(8, cListboxBoxWidget::GetScrollBarWidth());
    EXPECT_EQ(28, cListboxBoxWidget::GetScrollHandleHeight());
    EXPECT_EQ(QRect(kBoxWidth - 8, 0, 8, kBoxHeight), Box()->GetScrollGrooveRect());
    EXPECT_EQ(796 - kBoxHeight, list->GetMaxPixelsOffset());
    EXPECT_FLOAT_EQ(596.0f / 172.0f, list->GetScrollRatio());
    EXPECT_EQ(QRect(kBoxWidth - 8, 0, 8, 28), Box()->GetScrollHandleRect());
    list->SetPixelsOffset(298);
    EXPECT_EQ(86, Box()->GetScrollHandleRect().top());
    // However far the offset goes, even past the end or before the start by a write of the property.
    for (int offset : {596, 597, 10000, 70000, 1 << 30})
    {
        list->SetPixelsOffset(offset);
        EXPECT_EQ(kBoxHeight - 28, Box()->GetScrollHandleRect().top()) << offset;
    }
    list->SetPixelsOffset(-50);
    EXPECT_EQ(0, Box()->GetScrollHandleRect().top());

    // Five rows of 40 less the last strip fit into 200.
    cListboxWidget* fits = MakeList(5);
    EXPECT_EQ(0, fits->GetMaxPixelsOffset());
    EXPECT_TRUE(Box()->GetScrollHandleRect().isNull());
    const QImage image = Box()->grab().toImage();
    // The groove is drawn, the handle is not: the groove's red runs from top to bottom at its left.
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(kBoxWidth - 8, 0));
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(kBoxWidth - 8, kBoxHeight - 1));
}

TEST_F(ListboxBoxWidgetTest, TheFirstMatchingRuleChoosesTheRowBackground)
{
    cListboxWidget* list = MakeList(8);
    EXPECT_TRUE(mFactory.Requests().contains("GetListboxItem 182x36 SELECTED"));
    EXPECT_TRUE(mFactory.Requests().contains("GetListboxBackground 200x208 TFTACTIVE"));
    EXPECT_TRUE(mFactory.Requests().contains("GetScrollBarHandle 8x28 DEFAULT"));
    EXPECT_TRUE(mFactory.Requests().contains("GetScrollBarGroove 8x200 DEFAULT"));
    list->SetSelectedIndex(1);
    list->ItemClickedAt(1);
    list->TouchBegin(QPoint(100, 4 + 2 * kItemHeight + 10));
    ASSERT_EQ(2, list->GetHighlightedIndex());
    list->SetItemEnabled(1, false);
    list->SetItemEnabled(3, false);
    list->SetItemSelectable(4, false);
    list->SetItemSelectable(2, false);
    mItems[5]->SetNoBackground(true);

    enum eLook
    {
        NONE,
        DEFAULT,
        SELECTED,
        TFTACTIVE,
        TOUCHED,
        INACTIVE
    };
    const char* names[] = {"none", "DEFAULT", "SELECTED", "TFTACTIVE", "TOUCHED", "INACTIVE"};
    auto look = [&](int index) {
        bool selected = true;
        bool touched = true;
        bool inactive = true;
        const QPixmap* picture = Box()->GetItemBackground(index, mItems[index], selected, touched, inactive);
        EXPECT_LE(int(selected) + int(touched) + int(inactive), 1) << index;
        if (picture == nullptr)
            return NONE;
        for (int l = DEFAULT; l <= INACTIVE; ++l)
            if (picture->cacheKey() == ItemPicture(names[l]))
            {
                EXPECT_EQ(l == SELECTED || l == TFTACTIVE, selected) << index;
                EXPECT_EQ(l == TOUCHED, touched) << index;
                EXPECT_EQ(l == INACTIVE, inactive) << index;
                return static_cast<eLook>(l);
            }
        return NONE;
    };
    // Selected and disabled looks selected; pressed and unselectable looks touched.
    const eLook expected[] = {DEFAULT, SELECTED, TOUCHED, INACTIVE, INACTIVE, NONE, DEFAULT, DEFAULT};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], look(i)) << i;

    list->DisplayAsConnectedToExternalControl();
    ASSERT_TRUE(list->IsDisplayedAsConnected());
    EXPECT_EQ(TFTACTIVE, look(1));
    list->SetSelectionHidden(true);
    for (int i : {0, 1, 2, 3, 4, 6})
        EXPECT_EQ(DEFAULT, look(i)) << i;
    EXPECT_EQ(NONE, look(5));
}

TEST_F(ListboxBoxWidgetTest, EachLookPaintsInItsTextStyle)
{
    cListboxWidget* list = MakeList(5);
    list->SetSelectedIndex(0);
    list->ApplyPendingScroll();
    list->TouchBegin(QPoint(100, 4 + kItemHeight + 10));
    list->SetItemEnabled(2, false);
    auto rows = PaintRows();
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(mSelectedColour, rows[0].second.mPen);
    EXPECT_EQ(mTouchedColour, rows[1].second.mPen);
    EXPECT_EQ(mInactiveColour, rows[2].second.mPen);
    EXPECT_EQ(mNormalColour, rows[3].second.mPen);

    list->SetSelectionHidden(true);
    rows = PaintRows();
    for (const auto& row : rows)
        EXPECT_EQ(mNormalColour, row.second.mPen) << row.first;
}

TEST_F(ListboxBoxWidgetTest, AMissingInactiveFontIsReportedAndPaintingGoesOn)
{
    cLogCapture log;
    cListboxWidget* list = MakeList(4);
    sTextStyle noFont{nullptr, &mInactiveColour};
    list->SetTextStyles(mSelectedStyle, mNormalStyle, mTouchedStyle, noFont);
    list->ApplyPendingScroll();
    list->SetItemEnabled(1, false);
    list->SetItemSelectable(3, false);
    const auto rows = PaintRows();
    EXPECT_EQ(4u, rows.size());
    EXPECT_EQ(2, log.Count("Inactive font style has not been set"));
    EXPECT_EQ(mInactiveColour, rows[1].second.mPen);
    EXPECT_EQ(QFont(), rows[1].second.mFont);
}

TEST_F(ListboxBoxWidgetTest, AnEmptyListPaintsGroundAndGrooveAndKeepsItsScrollPending)
{
    cListboxWidget* list = MakeList(0);
    list->SetSelectedIndex(0);
    list->resize(kBoxWidth + 8, kBoxHeight + 8 + 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->IsScrollToSelectionPending());
    const QImage image = Box()->grab().toImage();
    EXPECT_TRUE(list->IsScrollToSelectionPending());
    EXPECT_EQ(QColor(Qt::black), image.pixelColor(10, 10));
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(kBoxWidth - 4, 10));
}

TEST_F(ListboxBoxWidgetTest, ALongTextIsCutAtItsRow)
{
    cListboxWidget* list = MakeList(0);
    cRecordingListItem* item = new cRecordingListItem(QString(200, QChar('W')), list);
    list->AddListItem(item);
    list->AddListItem(new cRecordingListItem(QString(), list));
    list->SetItemEnabled(0, true);
    mFactory.SetAnswerNull(true);
    cGraphicsFactory::Instance()->ClearCache();
    list->resize(kBoxWidth + 8, kBoxHeight + 9);
    QCoreApplication::processEvents();
    list->ApplyPendingScroll();
    const QImage image = Box()->grab().toImage();
    // Without pictures only the text shows: none of it beside the row's text area, over the
    // scroll bar, or below it.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::black))
            {
                EXPECT_LT(y, kItemHeight - 4) << x << "," << y;
                EXPECT_LT(x, kBoxWidth - 8) << x << "," << y;
                ++lit;
            }
    EXPECT_GT(lit, 0);
}
} // namespace
