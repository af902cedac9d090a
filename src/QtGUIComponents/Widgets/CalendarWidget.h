#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QDate>
#include <array>

class QSpacerItem;
class QVBoxLayout;
class cCalendarCellWidget;
class cSwitchWidget;
class cTextDisplay;

// The touch-screen date picker: the selected date written out, seven weekday names, six
// rows of seven day cells and previous/next month buttons. The page is always the month of
// the selected date, so every page change is a change of the selected date, which is kept
// inside the allowed range.
class cCalendarWidget : public cSquishableWidget
{
    Q_OBJECT
public:
    static constexpr int kCellCount = 42;

    explicit cCalendarWidget(QWidget* parent);
    ~cCalendarWidget() override = default;

    // Builds the children and shows the page of the selected date; called once, right after
    // construction. Emits nothing.
    void Init(const sTextStyle& dateStyle, const sTextStyle& weekdayStyle, const sTextStyle& dayStyle,
              const QString& buttonStyle, const sTextStyle& buttonTextStyle, const sTextStyle& buttonOnTextStyle,
              int cellLook);

    QDate GetSelectedDate() const { return mSelectedDate; }
    QDate GetMinimumDate() const { return mMinimumDate; }
    QDate GetMaximumDate() const { return mMaximumDate; }
    // A later maximum or earlier minimum follows. The page shows the new range from the next
    // change of month on.
    void SetMinimumDate(QDate date);
    void SetMaximumDate(QDate date);
    int GetFirstDayOfWeek() const { return mFirstDayOfWeek; }
    // Qt::DayOfWeek, 1 Monday to 7 Sunday; other values are ignored.
    void SetFirstDayOfWeek(int day);
    bool IsCellSelectionEnabled() const { return mCellSelectionEnabled; }
    void SetCellSelectionEnabled(bool enabled) { mCellSelectionEnabled = enabled; }

    // Null outside 0 to 41.
    cCalendarCellWidget* GetCell(int index) const;
    // 1 top, 2 right, 4 bottom, 8 left; 0 outside 0 to 41.
    int GetCellEdgeFlags(int index) const;
    int GetFirstDayOffset() const { return mFirstDayOffset; }
    int GetLastDayIndex() const { return mLastDayIndex; }
    int GetLastDayRow() const { return mLastDayRow; }
    cTextDisplay* GetDateText() const { return mDateText; }
    // Null outside 0 to 6 and before Init.
    cTextDisplay* GetDayName(int column) const;
    cSwitchWidget* GetPreviousMonthButton() const { return mPreviousMonthButton; }
    cSwitchWidget* GetNextMonthButton() const { return mNextMonthButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CurrentPageChanged(int Year, int Month);
    void SelectedDateChanged();

public slots:
    void SetSelectedDate(QDate Date);
    // A month outside 1 to 12 is ignored.
    void SetCurrentPage(int Year, int Month);
    void SetDateRange(QDate Minimum, QDate Maximum);
    void ShowNextMonth();
    void ShowNextYear();
    void ShowPreviousMonth();
    void ShowPreviousYear();
    void ShowToday();
    // The day of the shown month; a number that is no day of it is ignored.
    void SetSelectedCell(int CellNumber);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLayout(const sTextStyle& dateStyle, const sTextStyle& weekdayStyle, const sTextStyle& dayStyle,
                     const QString& buttonStyle, const sTextStyle& buttonTextStyle,
                     const sTextStyle& buttonOnTextStyle, int cellLook);
    void UpdateDayNames();
    void UpdatePage();
    void UpdateDateText();
    int ComputeEdgeFlags(int index) const;
    void ShowPage(int year, int month);
    QDate Clamped(QDate date) const;
    // Gives the cell of day d of the page the state; nothing before Init.
    void SetDayCellState(int day, unsigned int state);

    QVBoxLayout* mMainLayout = nullptr;
    cTextDisplay* mDateText = nullptr;
    QSpacerItem* mHeaderGap = nullptr;
    std::array<cTextDisplay*, 7> mDayNames{};
    std::array<cCalendarCellWidget*, kCellCount> mCells{};
    cSwitchWidget* mNextMonthButton = nullptr;
    cSwitchWidget* mPreviousMonthButton = nullptr;
    QSpacerItem* mGridGap = nullptr;
    QSpacerItem* mButtonRowStretch = nullptr;
    bool mCellSelectionEnabled = true;
    QDate mMinimumDate{-4713, 1, 2};
    QDate mMaximumDate{7999, 12, 31};
    QDate mSelectedDate;
    int mFirstDayOfWeek = 1;
    int mFirstDayOffset = 0;
    int mLastDayIndex = 0;
    int mLastDayRow = 0;
};
