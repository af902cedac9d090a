#pragma once

#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextListItem.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/CountingGraphicsFactory.h"

#include <QColor>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A text row that records how it was painted and may take presses for itself.
class cRecordingListItem : public cTextListItem
{
public:
    struct sPaint
    {
        QRect mRect;
        QColor mPen;
        QFont mFont;
    };

    cRecordingListItem(const QString& text, QObject* parent) : cTextListItem(text, parent) {}

    void Paint(QPainter* painter, const QRect& rect) override
    {
        mPaints.push_back({rect, painter->pen().color(), painter->font()});
        cTextListItem::Paint(painter, rect);
    }
    bool Clicked(int x) override
    {
        mClicks.push_back(x);
        return mConsumesPress;
    }
    void SetText(const QString& text)
    {
        mText = text;
        emit DescriptionChanged();
    }
    void SetNoBackground(bool none) { mNoBackground = none; }

    bool mConsumesPress = false;
    std::vector<sPaint> mPaints;
    std::vector<int> mClicks;
};

// The list box's world at scale 1: UI settings, font tables, and a counting picture factory
// behind an empty cache. MakeList gives a shown list of recording rows 40 pixels high whose
// inner box is 192 x 200, so five rows fill it exactly; its text looks have distinct colours.
class cListboxFixture : public ::testing::Test
{
protected:
    static constexpr int kItemHeight = 40;
    static constexpr int kBoxWidth = 192;
    static constexpr int kBoxHeight = 200;

    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gUISettings = new cUISettings();
        cFontManager::Destroy();
        cFontManager::Init(1.0f);
        cGraphicsFactory::Destroy();
        gProjectGraphicsFactory = &mFactory;
        // A line height of 20 makes rows of 40 at scale 1.
        mRowFont.mFont = QFont(QStringLiteral("Arial"), 12);
        mRowFont.mMetricsCached = true;
        mRowFont.mLineHeight = 20;
        mSelectedStyle = {&mRowFont, &mSelectedColour};
        mNormalStyle = {&mRowFont, &mNormalColour};
        mTouchedStyle = {&mRowFont, &mTouchedColour};
        mInactiveStyle = {&mRowFont, &mInactiveColour};
    }
    void TearDown() override
    {
        mList.reset();
        cGraphicsFactory::Destroy();
        gProjectGraphicsFactory = nullptr;
        cFontManager::Destroy();
        delete gUISettings;
        gUISettings = nullptr;
    }

    cListboxWidget* MakeList(int count, int flags = 1)
    {
        mList = std::make_unique<cListboxWidget>(flags, nullptr);
        mList->SetTextStyles(mSelectedStyle, mNormalStyle, mTouchedStyle, mInactiveStyle);
        mItems.clear();
        for (int i = 0; i < count; ++i)
        {
            mItems.push_back(new cRecordingListItem(QStringLiteral("Item %1").arg(i), mList.get()));
            mList->AddListItem(mItems.back());
        }
        mList->resize(kBoxWidth + 8, kBoxHeight + 8);
        mList->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mList.get()));
        // As the first paint would have: the jump to the (missing) selection is used up.
        mList->ApplyPendingScroll();
        return mList.get();
    }
    cListboxBoxWidget* Box() const { return mList->GetListboxBoxWidget(); }
    // Paints the box now and returns the rows painted, as (index, rectangle) in painting order.
    std::vector<std::pair<int, cRecordingListItem::sPaint>> PaintRows()
    {
        for (cRecordingListItem* item : mItems)
            item->mPaints.clear();
        Box()->grab();
        std::vector<std::pair<int, cRecordingListItem::sPaint>> rows;
        for (int i = 0; i < static_cast<int>(mItems.size()); ++i)
            for (const cRecordingListItem::sPaint& paint : mItems[i]->mPaints)
                rows.emplace_back(i, paint);
        return rows;
    }

    cCountingGraphicsFactory mFactory;
    sFontRecord mRowFont;
    const QColor mSelectedColour{255, 255, 255};
    const QColor mNormalColour{100, 100, 100};
    const QColor mTouchedColour{255, 255, 0};
    const QColor mInactiveColour{82, 87, 92};
    sTextStyle mSelectedStyle;
    sTextStyle mNormalStyle;
    sTextStyle mTouchedStyle;
    sTextStyle mInactiveStyle;
    std::unique_ptr<cListboxWidget> mList;
    std::vector<cRecordingListItem*> mItems;
};
