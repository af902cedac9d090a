#pragma once

#include <QString>

// One button of a message popup: its caption (shown unchanged), the eMessageResult it reports,
// its nominal width class and its switch style.
struct sPopupButton
{
    QString Caption;
    int Result;
    int Width;
    QString Style;

    bool operator==(const sPopupButton& other) const
    {
        return Caption == other.Caption && Result == other.Result && Width == other.Width && Style == other.Style;
    }
};

// A button set is four entries; the first entry equal to this one ends it.
extern const sPopupButton PopupButtonEmpty;
extern const sPopupButton PopupButtonOK;

extern const sPopupButton PopupButtonsNone[4];
extern const sPopupButton PopupButtonsOK[4];
