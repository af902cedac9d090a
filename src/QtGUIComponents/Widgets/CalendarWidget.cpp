#include "QtGUIComponents/Widgets/CalendarWidget.h"

#include "QtGUIComponents/Widgets/CalendarCellWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
const char* const kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The system locale's long date format.
QString LongDateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::LongFormat);
}
} // namespace

cCalendarWidget::cCalendarWidget(QWidget* parent) : cSquishableWidget(parent), mSelectedDate(QDate::currentDate())
{
    SetSquishName(QStringLiteral("CalendarWidget"));
}

void cCalendarWidget::Init(const sTextStyle& dateStyle, const sTextStyle& weekdayStyle, const sTextStyle& dayStyle,
                           const QString& buttonStyle, const sTextStyle& buttonTextStyle,
                           const sTextStyle& buttonOnTextStyle, int cellLook)
{
    if (mMainLayout != nullptr)
        return;
    BuildLayout(dateStyle, weekdayStyle, dayStyle, buttonStyle, buttonTextStyle, buttonOnTextStyle, cellLook);
    UpdateDayNames();
    UpdatePage();
}

void cCalendarWidget::BuildLayout(const sTextStyle& dateStyle, const sTextStyle& weekdayStyle,
                                  const sTextStyle& dayStyle, const QString& buttonStyle,
                                  const sTextStyle& buttonTextStyle, const sTextStyle& buttonOnTextStyle,
                                  int cellLook)
{
    mMainLayout = new QVBoxLayout(this);

    QHBoxLayout* header = new QHBoxLayout();
    mMainLayout->addLayout(header, 0);
    mDateText = new cTextDisplay(LongDateText(mSelectedDate), dateStyle, this);
    mDateText->SetAlignment(Qt::AlignCenter);
    header->addWidget(mDateText, 0);

    mHeaderGap = new QSpacerItem(0, 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
    mMainLayout->addItem(mHeaderGap);

    QGridLayout* grid = new QGridLayout();
    mMainLayout->addLayout(grid, 0);
    mMainLayout->setSpacing(4);
    for (int column = 0; column < 7; ++column)
    {
        mDayNames[static_cast<size_t>(column)] = new cTextDisplay(QString(), weekdayStyle, this);
        grid->addWidget(mDayNames[static_cast<size_t>(column)], 0, column);
    }
    for (int row = 1; row <= 6; ++row)
    {
        for (int column = 0; column < 7; ++column)
        {
            cCalendarCellWidget* cell = new cCalendarCellWidget(dayStyle, this, cellLook);
            mCells[static_cast<size_t>(7 * (row - 1) + column)] = cell;
            cell->SetState(0);
            cell->HideText();
            grid->addWidget(cell, row, column);
            connect(cell, &cCalendarCellWidget::CellSelected, this, &cCalendarWidget::SetSelectedCell);
        }
    }

    mGridGap = new QSpacerItem(0, 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
    mMainLayout->addItem(mGridGap);

    QHBoxLayout* buttons = new QHBoxLayout();
    mMainLayout->addLayout(buttons, 0);
    auto makeButton = [&](const QString& label, const QString& name) {
        cSwitchWidget* button = new cSwitchWidget(this);
        button->SetStyle(buttonStyle, false);
        button->SetTextStyles(buttonTextStyle, buttonOnTextStyle, buttonTextStyle);
        button->SetLabelText(label);
        button->setFixedSize(100, 40);
        button->SetSquishName(name);
        return button;
    };
    mPreviousMonthButton = makeButton(QStringLiteral("<<"), QStringLiteral("PrevSwitch"));
    mNextMonthButton = makeButton(QStringLiteral(">>"), QStringLiteral("NextSwitch"));
    mButtonRowStretch = new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    buttons->addWidget(mPreviousMonthButton, 0);
    buttons->addItem(mButtonRowStretch);
    buttons->addWidget(mNextMonthButton, 0);

    connect(mPreviousMonthButton, &cSwitchWidget::Pressed, this, &cCalendarWidget::ShowPreviousMonth);
    connect(mNextMonthButton, &cSwitchWidget::Pressed, this, &cCalendarWidget::ShowNextMonth);
}

void cCalendarWidget::UpdateDayNames()
{
    if (mMainLayout == nullptr)
        return;
    for (int column = 0; column < 7; ++column)
        mDayNames[static_cast<size_t>(column)]->SetText(
            QString::fromLatin1(kDayNames[(column + mFirstDayOfWeek - 1) % 7]));
}

int cCalendarWidget::ComputeEdgeFlags(int index) const
{
    const int row = index / 7;
    const int column = index % 7;
    int flags = 0;
    if (row == 0 || index <= mFirstDayOffset + 6)
        flags = 1;
    else if (row == mLastDayRow || index >= mLastDayIndex - 6)
        flags = 4;
    if (column == 0 || index == mFirstDayOffset)
        flags += 8;
    if (column == 6 || index == mLastDayIndex)
        flags += 2;
    return flags;
}

void cCalendarWidget::UpdatePage()
{
    const QDate first(mSelectedDate.year(), mSelectedDate.month(), 1);
    const int days = first.daysInMonth();
    mFirstDayOffset = (first.dayOfWeek() - mFirstDayOfWeek + 7) % 7;
    mLastDayIndex = mFirstDayOffset + days - 1;
    mLastDayRow = mLastDayIndex / 7;
    if (mMainLayout == nullptr)
        return;

    auto clearCell = [](cCalendarCellWidget* cell) {
        cell->SetState(0);
        cell->HideText();
        cell->SetDayNumber(0);
        cell->SetEdgeFlags(0);
        cell->UpdatePixmaps();
    };
    for (int index = 0; index < mFirstDayOffset; ++index)
        clearCell(mCells[static_cast<size_t>(index)]);
    for (int day = 1; day <= days; ++day)
    {
        const int index = mFirstDayOffset + day - 1;
        cCalendarCellWidget* cell = mCells[static_cast<size_t>(index)];
        cell->SetDayNumber(day);
        cell->SetEdgeFlags(ComputeEdgeFlags(index));
        cell->UpdatePixmaps();
        const QDate date(mSelectedDate.year(), mSelectedDate.month(), day);
        cell->SetState(date < mMinimumDate || date > mMaximumDate ? 1 : 2);
    }
    for (int index = mFirstDayOffset + days; index < kCellCount; ++index)
        clearCell(mCells[static_cast<size_t>(index)]);
    SetDayCellState(mSelectedDate.day(), 3);
}

void cCalendarWidget::SetDayCellState(int day, unsigned int state)
{
    if (mMainLayout == nullptr)
        return;
    const int index = mFirstDayOffset + day - 1;
    if (index >= 0 && index < kCellCount)
        mCells[static_cast<size_t>(index)]->SetState(state);
}

void cCalendarWidget::UpdateDateText()
{
    if (mDateText != nullptr)
        mDateText->SetText(LongDateText(mSelectedDate));
}

QDate cCalendarWidget::Clamped(QDate date) const
{
    // An invalid date counts as earlier than every valid one.
    if (!date.isValid() || date < mMinimumDate)
        return mMinimumDate;
    if (date > mMaximumDate)
        return mMaximumDate;
    return date;
}

void cCalendarWidget::SetSelectedDate(QDate Date)
{
    const QDate previous = mSelectedDate;
    mSelectedDate = Clamped(Date);
    UpdateDateText();
    if (mSelectedDate.year() == previous.year() && mSelectedDate.month() == previous.month())
    {
        SetDayCellState(previous.day(), 2);
        SetDayCellState(mSelectedDate.day(), 3);
        emit SelectedDateChanged();
        return;
    }
    UpdatePage();
    emit CurrentPageChanged(mSelectedDate.year(), mSelectedDate.month());
    emit SelectedDateChanged();
}

void cCalendarWidget::ShowPage(int year, int month)
{
    QDate date(year, month, mSelectedDate.day());
    if (!date.isValid())
    {
        // A shorter month: its last day.
        date = QDate(year, month, 1);
        date = QDate(year, month, date.daysInMonth());
    }
    SetSelectedDate(Clamped(date));
}

void cCalendarWidget::SetCurrentPage(int Year, int Month)
{
    if (Month >= 1 && Month <= 12)
        ShowPage(Year, Month);
}

void cCalendarWidget::ShowNextMonth()
{
    const int month = mSelectedDate.month();
    if (month == 12)
        ShowPage(mSelectedDate.year() + 1, 1);
    else
        ShowPage(mSelectedDate.year(), month + 1);
}

void cCalendarWidget::ShowNextYear()
{
    ShowPage(mSelectedDate.year() + 1, mSelectedDate.month());
}

void cCalendarWidget::ShowPreviousMonth()
{
    const int month = mSelectedDate.month();
    if (month == 1)
        ShowPage(mSelectedDate.year() - 1, 12);
    else
        ShowPage(mSelectedDate.year(), month - 1);
}

void cCalendarWidget::ShowPreviousYear()
{
    ShowPage(mSelectedDate.year() - 1, mSelectedDate.month());
}

void cCalendarWidget::ShowToday()
{
    SetSelectedDate(QDate::currentDate());
}

void cCalendarWidget::SetSelectedCell(int CellNumber)
{
    if (!mCellSelectionEnabled)
        return;
    const QDate date(mSelectedDate.year(), mSelectedDate.month(), CellNumber);
    // Selecting the minimum date for a number that is no day of the page would jump pages.
    if (!date.isValid())
        return;
    SetSelectedDate(date);
}

void cCalendarWidget::SetMinimumDate(QDate date)
{
    mMinimumDate = date;
    if (mMaximumDate < date)
        mMaximumDate = date;
}

void cCalendarWidget::SetMaximumDate(QDate date)
{
    mMaximumDate = date;
    if (mMinimumDate > date)
        mMinimumDate = date;
}

void cCalendarWidget::SetDateRange(QDate Minimum, QDate Maximum)
{
    SetMinimumDate(Minimum);
    SetMaximumDate(Maximum);
}

void cCalendarWidget::SetFirstDayOfWeek(int day)
{
    // Column names are looked up from this value, so only a real day of the week is taken.
    if (day < Qt::Monday || day > Qt::Sunday || day == mFirstDayOfWeek)
        return;
    mFirstDayOfWeek = day;
    UpdateDayNames();
    UpdatePage();
}

cCalendarCellWidget* cCalendarWidget::GetCell(int index) const
{
    if (index < 0 || index >= kCellCount)
        return nullptr;
    return mCells[static_cast<size_t>(index)];
}

int cCalendarWidget::GetCellEdgeFlags(int index) const
{
    if (index < 0 || index >= kCellCount)
        return 0;
    return ComputeEdgeFlags(index);
}

cTextDisplay* cCalendarWidget::GetDayName(int column) const
{
    if (column < 0 || column >= 7)
        return nullptr;
    return mDayNames[static_cast<size_t>(column)];
}

QSize cCalendarWidget::sizeHint() const
{
    const int side = qRound(150 * GetScreenScalingFactor());
    return QSize(side, side);
}

QSize cCalendarWidget::minimumSizeHint() const
{
    return sizeHint();
}

void cCalendarWidget::resizeEvent(QResizeEvent*)
{
}
