#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QPixmap>
#include <array>
#include <vector>

class QWidget;

// The ready-made pictures of a switch: for every state one pixmap per display state. The set
// owns its pixmaps; sets from the switch-image cache are shared by every switch of a kind.
class cSwitchImages
{
public:
    enum eDisplayState
    {
        eNormal = 0,
        ePressed = 1,
        eDisabled = 2
    };

    explicit cSwitchImages(UBYTE numberOfStates);
    virtual ~cSwitchImages() = default;

    UBYTE GetNumberOfStates() const { return mNumberOfStates; }

    // A slot outside the set is reported and left alone.
    void SetPixmap(UBYTE state, eDisplayState displayState, QPixmap pixmap);
    void SetPixmapFromPath(UBYTE state, eDisplayState displayState, const char* path);

    // Null pixmaps for slots outside the set.
    QPixmap GetNormalPixmap(UBYTE state) const { return Get(state, eNormal); }
    QPixmap GetPressedPixmap(UBYTE state) const { return Get(state, ePressed); }
    QPixmap GetDisabledPixmap(UBYTE state) const { return Get(state, eDisabled); }

    // Draws one picture scaled into the widget less the margins.
    void Paint(QWidget* widget, UBYTE state, eDisplayState displayState, int top, int right, int bottom,
               int left) const;

private:
    bool IsInside(UBYTE state, int displayState) const;
    QPixmap Get(UBYTE state, eDisplayState displayState) const;

    const UBYTE mNumberOfStates;
    std::vector<std::array<QPixmap, 3>> mPixmaps;
};
