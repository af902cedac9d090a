#pragma once

#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class cTextDisplay;

// One day of the calendar's month page. States: 0 empty, 1 a day outside the allowed range,
// 2 a day inside it, 3 the selected day. Each state's look is drawn ahead into a picture,
// so a paint only copies one pixmap. Pressing a day of state 2 or 3 reports its number.
class cCalendarCellWidget : public QWidget
{
    Q_OBJECT
public:
    // cellLook 1 is the grey-and-blue look; any other value the white-outline look.
    cCalendarCellWidget(const sTextStyle& dayStyle, QWidget* parent, int cellLook);
    ~cCalendarCellWidget() override = default;

    // 0 hides the day text; 1 to 3 show it; a larger value is only stored.
    void SetState(unsigned int state);
    unsigned int GetState() const { return mState; }
    void HideText();
    void SetDayNumber(int day);
    int GetDayNumber() const { return mDayNumber; }
    // 1 top, 2 right, 4 bottom, 8 left: where the cell lies on the outline of the month.
    void SetEdgeFlags(int flags);
    int GetEdgeFlags() const { return mEdgeFlags; }
    int GetCellLook() const { return mCellLook; }
    cTextDisplay* GetDayText() const { return mDayText; }
    const QPixmap& GetStatePixmap(int state) const { return mStatePixmaps[static_cast<size_t>(state & 3)]; }

    void UpdatePixmaps();
    bool ArePixmapsReady() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CellSelected(int CellNumber);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowText();

    cTextDisplay* mDayText;
    int mDayNumber = 0;
    unsigned int mState = 0;
    std::array<QPixmap, 4> mStatePixmaps;
    int mEdgeFlags = 0;
    int mCellLook;
};
