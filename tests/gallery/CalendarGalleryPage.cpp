#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/CalendarWidget.h"
#include "QtGUIComponents/Widgets/FontManager.h"

namespace
{
// White 12 points, black 12 points, black 9 points.
constexpr int kDayStyle = 7;
constexpr int kDateStyle = 33;
constexpr int kWeekdayStyle = 31;

cCalendarWidget* MakeCalendar(int cellLook, int firstDay, const QDate& selected, const QDate& minimum)
{
    const cFontManager* fonts = cFontManager::Instance();
    cCalendarWidget* calendar = new cCalendarWidget(nullptr);
    calendar->SetMinimumDate(minimum);
    calendar->Init(*fonts->GetTextStyle(kDateStyle), *fonts->GetTextStyle(kWeekdayStyle),
                   *fonts->GetTextStyle(kDayStyle), QStringLiteral("MOMENTARY_DEFAULT"),
                   *fonts->GetTextStyle(kDayStyle), *fonts->GetTextStyle(kDayStyle), cellLook);
    calendar->SetFirstDayOfWeek(firstDay);
    calendar->SetSelectedDate(selected);
    return calendar;
}

// Six rows of 100-pixel cells, as the date and time form shows them.
const QSize kCalendarGallerySize(760, 800);
} // namespace

cGalleryPage* MakeCalendarGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Calendar"));
    page->AddState(QStringLiteral("Look 1, March 2020, days before the 5th out of range"),
                   MakeCalendar(1, 1, QDate(2020, 3, 15), QDate(2020, 3, 5)), kCalendarGallerySize);
    page->AddState(QStringLiteral("Look 0, Sunday first, February 2021"),
                   MakeCalendar(0, 7, QDate(2021, 2, 10), QDate(1970, 1, 1)), kCalendarGallerySize);
    return page;
}
