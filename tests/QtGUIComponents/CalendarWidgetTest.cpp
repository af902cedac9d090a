#include "QtGUIComponents/Widgets/CalendarCellWidget.h"
#include "QtGUIComponents/Widgets/CalendarWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "support/QtPrinters.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace
{
class CalendarWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        mCalendar = new cCalendarWidget(nullptr);
    }
    void TearDown() override { delete mCalendar; }

    void Init(int cellLook = 1)
    {
        mCalendar->Init(sTextStyle(), sTextStyle(), sTextStyle(), QStringLiteral("MOMENTARY_DEFAULT"), sTextStyle(),
                        sTextStyle(), cellLook);
    }
    // The states of all 42 cells.
    std::vector<unsigned int> States() const
    {
        std::vector<unsigned int> states;
        for (int i = 0; i < cCalendarWidget::kCellCount; ++i)
            states.push_back(mCalendar->GetCell(i)->GetState());
        return states;
    }
    void Press(int index) { QTest::mouseClick(mCalendar->GetCell(index), Qt::LeftButton, {}, QPoint(5, 5)); }

    cCalendarWidget* mCalendar = nullptr;
};

TEST_F(CalendarWidgetTest, DefaultsAndChildren)
{
    EXPECT_EQ(QDate(-4713, 1, 2), mCalendar->GetMinimumDate());
    EXPECT_EQ(QDate(7999, 12, 31), mCalendar->GetMaximumDate());
    EXPECT_EQ(QDate::currentDate(), mCalendar->GetSelectedDate());
    EXPECT_EQ(1, mCalendar->GetFirstDayOfWeek());
    EXPECT_TRUE(mCalendar->IsCellSelectionEnabled());
    EXPECT_EQ(QStringLiteral("CalendarWidget"), mCalendar->objectName());
    EXPECT_EQ(QSize(150, 150), mCalendar->sizeHint());
    EXPECT_EQ(nullptr, mCalendar->GetCell(0));

    Init();
    EXPECT_EQ(nullptr, mCalendar->GetCell(-1));
    EXPECT_EQ(nullptr, mCalendar->GetCell(42));
    EXPECT_EQ(0, mCalendar->GetCellEdgeFlags(42));
    ASSERT_NE(nullptr, mCalendar->GetCell(41));
    EXPECT_EQ(QSize(100, 100), mCalendar->GetCell(41)->sizeHint());
    for (cSwitchWidget* button : {mCalendar->GetPreviousMonthButton(), mCalendar->GetNextMonthButton()})
    {
        EXPECT_EQ(QSize(100, 40), button->minimumSize());
        EXPECT_EQ(QSize(100, 40), button->maximumSize());
        EXPECT_TRUE(button->IsMomentary());
    }
    EXPECT_EQ(mCalendar->GetPreviousMonthButton(), mCalendar->findChild<cSwitchWidget*>(QStringLiteral("PrevSwitch")));
    EXPECT_EQ(mCalendar->GetNextMonthButton(), mCalendar->findChild<cSwitchWidget*>(QStringLiteral("NextSwitch")));
    EXPECT_EQ(QStringLiteral("<<"), mCalendar->GetPreviousMonthButton()->GetLabelText());
    EXPECT_EQ(QStringLiteral(">>"), mCalendar->GetNextMonthButton()->GetLabelText());
    EXPECT_EQ(QStringLiteral("Mon"), mCalendar->GetDayName(0)->GetText());
    EXPECT_EQ(QStringLiteral("Sun"), mCalendar->GetDayName(6)->GetText());
    EXPECT_EQ(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat),
              mCalendar->GetDateText()->GetText());
}

TEST_F(CalendarWidgetTest, MonthPages)
{
    Init();
    // 1 March 2020 is a Sunday.
    mCalendar->SetSelectedDate(QDate(2020, 3, 15));
    EXPECT_EQ(6, mCalendar->GetFirstDayOffset());
    EXPECT_EQ(36, mCalendar->GetLastDayIndex());
    EXPECT_EQ(5, mCalendar->GetLastDayRow());
    std::vector<unsigned int> states = States();
    for (int i = 0; i < 42; ++i)
    {
        const unsigned int expected = (i <= 5 || i >= 37) ? 0 : (i == 6 + 14 ? 3 : 2);
        EXPECT_EQ(expected, states[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(1, mCalendar->GetCell(6)->GetDayNumber());
    EXPECT_EQ(31, mCalendar->GetCell(36)->GetDayNumber());
    EXPECT_EQ(0, mCalendar->GetCell(37)->GetDayNumber());
    EXPECT_TRUE(mCalendar->GetCell(6)->GetDayText()->isVisibleTo(mCalendar));
    EXPECT_FALSE(mCalendar->GetCell(5)->GetDayText()->isVisibleTo(mCalendar));

    // 1 February 2021 is a Monday: the month fills exactly four rows.
    mCalendar->SetSelectedDate(QDate(2021, 2, 10));
    EXPECT_EQ(0, mCalendar->GetFirstDayOffset());
    EXPECT_EQ(27, mCalendar->GetLastDayIndex());
    states = States();
    for (int i = 28; i < 42; ++i)
        EXPECT_EQ(0u, states[static_cast<size_t>(i)]) << i;
    for (int i = 0; i < 28; ++i)
    {
        int flags = i < 7 ? 1 : (i >= 21 ? 4 : 0);
        if (i % 7 == 0)
            flags += 8;
        if (i % 7 == 6)
            flags += 2;
        EXPECT_EQ(flags, mCalendar->GetCellEdgeFlags(i)) << i;
        EXPECT_EQ(flags, mCalendar->GetCell(i)->GetEdgeFlags()) << i;
    }
}

TEST_F(CalendarWidgetTest, NavigationKeepsTheDayWherePossible)
{
    Init();
    struct sCase
    {
        QDate mFrom;
        const char* mMove;
        QDate mTo;
    };
    const sCase cases[] = {
        {QDate(2021, 1, 31), "ShowNextMonth", QDate(2021, 2, 28)},
        {QDate(2020, 1, 31), "ShowNextMonth", QDate(2020, 2, 29)},
        {QDate(2020, 2, 29), "ShowPreviousYear", QDate(2019, 2, 28)},
        {QDate(2020, 2, 29), "ShowNextYear", QDate(2021, 2, 28)},
        {QDate(2020, 12, 31), "ShowNextMonth", QDate(2021, 1, 31)},
        {QDate(2020, 1, 15), "ShowPreviousMonth", QDate(2019, 12, 15)},
    };
    for (const sCase& c : cases)
    {
        mCalendar->SetSelectedDate(c.mFrom);
        ASSERT_TRUE(QMetaObject::invokeMethod(mCalendar, c.mMove));
        EXPECT_EQ(c.mTo, mCalendar->GetSelectedDate()) << c.mFrom.toString(Qt::ISODate).toStdString();
    }

    QSignalSpy page(mCalendar, &cCalendarWidget::CurrentPageChanged);
    QSignalSpy selected(mCalendar, &cCalendarWidget::SelectedDateChanged);
    std::vector<QString> order;
    QObject::connect(mCalendar, &cCalendarWidget::CurrentPageChanged, [&] { order.push_back("page"); });
    QObject::connect(mCalendar, &cCalendarWidget::SelectedDateChanged, [&] { order.push_back("date"); });
    mCalendar->SetCurrentPage(2018, 13);
    mCalendar->SetCurrentPage(2018, 0);
    EXPECT_EQ(0, page.count() + selected.count());
    mCalendar->SetCurrentPage(2018, 6);
    ASSERT_EQ(1, page.count());
    EXPECT_EQ(2018, page.at(0).at(0).toInt());
    EXPECT_EQ(6, page.at(0).at(1).toInt());
    EXPECT_EQ((std::vector<QString>{"page", "date"}), order);
    EXPECT_EQ(QLocale::system().toString(mCalendar->GetSelectedDate(), QLocale::LongFormat),
              mCalendar->GetDateText()->GetText());

    // At the minimum's month the previous month is the minimum date itself, on the same page.
    mCalendar->SetMinimumDate(QDate(1970, 1, 1));
    mCalendar->SetSelectedDate(QDate(1970, 1, 15));
    page.clear();
    selected.clear();
    mCalendar->ShowPreviousMonth();
    EXPECT_EQ(QDate(1970, 1, 1), mCalendar->GetSelectedDate());
    EXPECT_EQ(0, page.count());
    EXPECT_EQ(1, selected.count());
    // An invalid date is the earliest of all.
    mCalendar->SetSelectedDate(QDate(1980, 5, 5));
    mCalendar->SetSelectedDate(QDate());
    EXPECT_EQ(QDate(1970, 1, 1), mCalendar->GetSelectedDate());

    // The previous month button, as a finger presses it.
    mCalendar->SetSelectedDate(QDate(2020, 5, 20));
    QTest::mouseClick(mCalendar->GetPreviousMonthButton(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(QDate(2020, 4, 20), mCalendar->GetSelectedDate());
    EXPECT_EQ(0, mCalendar->GetPreviousMonthButton()->GetState());
    QTest::mouseClick(mCalendar->GetNextMonthButton(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(QDate(2020, 5, 20), mCalendar->GetSelectedDate());
}

TEST_F(CalendarWidgetTest, PressingCells)
{
    Init();
    mCalendar->SetDateRange(QDate(2020, 3, 5), QDate(2020, 12, 31));
    mCalendar->SetSelectedDate(QDate(2020, 3, 15));
    // The range shows from the next page on: go there and back.
    mCalendar->ShowNextMonth();
    mCalendar->ShowPreviousMonth();
    ASSERT_EQ(QDate(2020, 3, 15), mCalendar->GetSelectedDate());
    const int offset = mCalendar->GetFirstDayOffset();
    EXPECT_EQ(1u, mCalendar->GetCell(offset + 3)->GetState());

    QSignalSpy page(mCalendar, &cCalendarWidget::CurrentPageChanged);
    QSignalSpy selected(mCalendar, &cCalendarWidget::SelectedDateChanged);
    // An empty cell and a day outside the range do nothing.
    Press(0);
    Press(offset + 3);
    EXPECT_EQ(0, selected.count());
    // The selected day again: once more SelectedDateChanged, no page change.
    Press(offset + 14);
    EXPECT_EQ(1, selected.count());
    Press(offset + 19);
    EXPECT_EQ(QDate(2020, 3, 20), mCalendar->GetSelectedDate());
    EXPECT_EQ(2u, mCalendar->GetCell(offset + 14)->GetState());
    EXPECT_EQ(3u, mCalendar->GetCell(offset + 19)->GetState());
    EXPECT_EQ(0, page.count());

    mCalendar->SetCellSelectionEnabled(false);
    Press(offset + 9);
    EXPECT_EQ(QDate(2020, 3, 20), mCalendar->GetSelectedDate());
    mCalendar->SetCellSelectionEnabled(true);

    // A number that is no day of the page changes nothing.
    selected.clear();
    for (int number : {0, 32, -1})
        mCalendar->SetSelectedCell(number);
    EXPECT_EQ(QDate(2020, 3, 20), mCalendar->GetSelectedDate());
    EXPECT_EQ(0, selected.count());

    // A new range leaves the page as it is.
    mCalendar->SetDateRange(QDate(2020, 3, 25), QDate(2020, 3, 1));
    EXPECT_EQ(QDate(2020, 3, 1), mCalendar->GetMinimumDate());
    EXPECT_EQ(QDate(2020, 3, 1), mCalendar->GetMaximumDate());
    EXPECT_EQ(QDate(2020, 3, 20), mCalendar->GetSelectedDate());
    EXPECT_EQ(2u, mCalendar->GetCell(offset + 9)->GetState());
    EXPECT_EQ(1u, mCalendar->GetCell(offset + 3)->GetState());
}

TEST_F(CalendarWidgetTest, FirstDayOfWeek)
{
    Init();
    mCalendar->SetSelectedDate(QDate(2020, 3, 15));
    mCalendar->SetFirstDayOfWeek(7);
    EXPECT_EQ(7, mCalendar->GetFirstDayOfWeek());
    const QStringList expected = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(expected.at(i), mCalendar->GetDayName(i)->GetText());
    // 1 March 2020 now starts the first row.
    EXPECT_EQ(0, mCalendar->GetFirstDayOffset());
    EXPECT_EQ(3u, mCalendar->GetCell(14)->GetState());
    mCalendar->SetFirstDayOfWeek(7);
    EXPECT_EQ(0, mCalendar->GetFirstDayOffset());
    // No day of the week: kept as it was.
    for (int day : {0, 8, -3})
        mCalendar->SetFirstDayOfWeek(day);
    EXPECT_EQ(7, mCalendar->GetFirstDayOfWeek());
    EXPECT_EQ(QStringLiteral("Sun"), mCalendar->GetDayName(0)->GetText());
}

TEST(CalendarCellWidgetTest, LooksOfTheStates)
{
    const QColor transparent(0, 0, 0, 0);
    struct sCase
    {
        int mLook;
        QColor mOutline[3];
        QColor mFill[3];
    };
    const sCase cases[] = {
        {1,
         {QColor(188, 190, 192), QColor(188, 190, 192), QColor(185, 223, 249)},
         {transparent, QColor(82, 84, 83), QColor(0, 174, 239)}},
        {0, {Qt::white, Qt::white, Qt::white}, {transparent, Qt::black, Qt::red}},
    };
    for (const sCase& c : cases)
    {
        cCalendarCellWidget cell(sTextStyle(), nullptr, c.mLook);
        EXPECT_FALSE(cell.ArePixmapsReady());
        cell.resize(40, 30);
        cell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
        ASSERT_TRUE(cell.ArePixmapsReady());
        EXPECT_EQ(transparent, cell.GetStatePixmap(0).toImage().pixelColor(20, 15));
        for (int state = 1; state <= 3; ++state)
        {
            const QImage picture = cell.GetStatePixmap(state).toImage();
            EXPECT_EQ(c.mOutline[state - 1], picture.pixelColor(0, 15)) << c.mLook << " " << state;
            EXPECT_EQ(c.mFill[state - 1], picture.pixelColor(20, 15)) << c.mLook << " " << state;
        }
        cell.SetDayNumber(7);
        cell.SetState(2);
        QSignalSpy selected(&cell, &cCalendarCellWidget::CellSelected);
        QTest::mouseClick(&cell, Qt::RightButton, {}, QPoint(3, 3));
        ASSERT_EQ(1, selected.count());
        EXPECT_EQ(7, selected.at(0).at(0).toInt());
        cell.SetState(1);
        QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(1, selected.count());
        EXPECT_EQ(QStringLiteral("7"), cell.GetDayText()->GetText());
        EXPECT_EQ(QRect(0, 0, 40, 30), cell.GetDayText()->geometry());
    }
}
} // namespace
