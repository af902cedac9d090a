#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The drawing side of every styled picture: one maker per kind of picture, each taking the
// picture's size and a style text and returning the picture. The project's factory draws;
// cGraphicsFactory caches in front of it.
class cGraphicsFactoryInterface
{
public:
    virtual ~cGraphicsFactoryInterface() = default;

    virtual QPixmap GetMeterBackground(QSize size, QString style) = 0;
    virtual QPixmap GetStereoMeterBackground(QSize size, QString style) = 0;
    virtual QPixmap GetMeterGradient(QSize size, QString style) = 0;
    virtual QPixmap GetStereoMeterGradient(QSize size, QString style) = 0;
    virtual QPixmap GetMeterWithScale(QSize size, QString style) = 0;
    virtual QPixmap GetStereoMeterWithScale(QSize size, QString style) = 0;
    virtual QPixmap GetMeterScaleLabels(QSize size, QString style) = 0;
    virtual QPixmap GetSquareMeter(QSize size, QString style) = 0;
    virtual QPixmap GetValueBackground(QSize size, QString style) = 0;
    virtual QPixmap GetListSelection(QSize size, QString style) = 0;
    virtual QPixmap GetListSelectionHandle(QSize size, QString style) = 0;
    virtual QPixmap GetPanIndicator(QSize size, QString style) = 0;
    virtual QPixmap GetFaderKnob(QSize size, QString style) = 0;
    virtual QPixmap GetFaderSlot(QSize size, QString style) = 0;
    virtual QPixmap GetFaderBackground(QSize size, QString style) = 0;
    virtual QPixmap GetTabBackground(QSize size, QString style) = 0;
    virtual QPixmap GetTabPaneBackground(QSize size, QString style) = 0;
    virtual QPixmap GetTabBarBackground(QSize size, QString style) = 0;
    virtual QPixmap GetListboxBackground(QSize size, QString style) = 0;
    virtual QPixmap GetScrollBarGroove(QSize size, QString style) = 0;
    virtual QPixmap GetScrollBarHandle(QSize size, QString style) = 0;
    virtual QPixmap GetListboxItem(QSize size, QString style) = 0;
    virtual QPixmap GetListboxItemOverlay(QSize size, QString style) = 0;
    virtual QPixmap GetButtonPixmap(QSize size, QString style) = 0;
    virtual QPixmap GetPageControlBackground(QSize size, QString style) = 0;
    virtual QPixmap GetPageControlPip(QSize size, QString style) = 0;
    virtual QPixmap GetPanelBackground(QSize size, QString style) = 0;
    virtual QPixmap GetRotaryPixmap(QSize size, QString style) = 0;
    virtual QPixmap GetRotaryDial(QSize size, QString style) = 0;
    virtual QPixmap GetIconPixmap(QSize size, QString style) = 0;
    virtual QPixmap GetCellBackground(QSize size, QString style) = 0;
    virtual QPixmap GetCustomWidget(QSize size, QString style) = 0;
    virtual QPixmap GetUserControlMeter(QSize size, QString style) = 0;
};

// The drawing factory behind cGraphicsFactory; set by the application before any widget exists.
extern cGraphicsFactoryInterface* gProjectGraphicsFactory;
