#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Every maker of a styled picture, in the interface's order; each is
// QPixmap name(QSize size, QString style). Classes that answer every maker alike expand this
// list instead of repeating it.
#define MM_GRAPHICS_FACTORY_MAKERS(X) \
    X(GetMeterBackground)           \
    X(GetStereoMeterBackground)     \
    X(GetMeterGradient)             \
    X(GetStereoMeterGradient)       \
    X(GetMeterWithScale)            \
    X(GetStereoMeterWithScale)      \
    X(GetMeterScaleLabels)          \
    X(GetSquareMeter)               \
    X(GetValueBackground)           \
    X(GetListSelection)             \
    X(GetListSelectionHandle)       \
    X(GetPanIndicator)              \
    X(GetFaderKnob)                 \
    X(GetFaderSlot)                 \
    X(GetFaderBackground)           \
    X(GetTabBackground)             \
    X(GetTabPaneBackground)         \
    X(GetTabBarBackground)          \
    X(GetListboxBackground)         \
    X(GetScrollBarGroove)           \
    X(GetScrollBarHandle)           \
    X(GetListboxItem)               \
    X(GetListboxItemOverlay)        \
    X(GetButtonPixmap)              \
    X(GetPageControlBackground)     \
    X(GetPageControlPip)            \
    X(GetPanelBackground)           \
    X(GetRotaryPixmap)              \
    X(GetRotaryDial)                \
    X(GetIconPixmap)                \
    X(GetCellBackground)            \
    X(GetCustomWidget)              \
    X(GetUserControlMeter)

// A maker declared as an override, for expanding the list in a class that answers them all.
#define MM_GRAPHICS_MAKER_OVERRIDE(name) QPixmap name(QSize size, QString style) override;

// The drawing side of every styled picture: one maker per kind of picture, each taking the
// picture's size and a style text and returning the picture. The project's factory draws;
// cGraphicsFactory caches in front of it.
class cGraphicsFactoryInterface
{
public:
    virtual ~cGraphicsFactoryInterface() = default;

#define MM_PURE_GRAPHICS_MAKER(name) virtual QPixmap name(QSize size, QString style) = 0;
    MM_GRAPHICS_FACTORY_MAKERS(MM_PURE_GRAPHICS_MAKER)
#undef MM_PURE_GRAPHICS_MAKER
};

// The drawing factory behind cGraphicsFactory; set by the application before any widget exists.
extern cGraphicsFactoryInterface* gProjectGraphicsFactory;
