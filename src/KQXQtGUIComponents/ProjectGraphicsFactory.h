#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

// The program's drawing factory behind the widget library's picture cache. Until the styles
// are drawn, every maker answers a plain picture of the requested size in a colour taken from
// the style text, so each style still looks the same every time and differs from the others.
class cProjectGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    cProjectGraphicsFactory() = default;
    ~cProjectGraphicsFactory() override = default;

    QPixmap GetMeterBackground(QSize size, QString style) override;
    QPixmap GetStereoMeterBackground(QSize size, QString style) override;
    QPixmap GetMeterGradient(QSize size, QString style) override;
    QPixmap GetStereoMeterGradient(QSize size, QString style) override;
    QPixmap GetMeterWithScale(QSize size, QString style) override;
    QPixmap GetStereoMeterWithScale(QSize size, QString style) override;
    QPixmap GetMeterScaleLabels(QSize size, QString style) override;
    QPixmap GetSquareMeter(QSize size, QString style) override;
    QPixmap GetValueBackground(QSize size, QString style) override;
    QPixmap GetListSelection(QSize size, QString style) override;
    QPixmap GetListSelectionHandle(QSize size, QString style) override;
    QPixmap GetPanIndicator(QSize size, QString style) override;
    QPixmap GetFaderKnob(QSize size, QString style) override;
    QPixmap GetFaderSlot(QSize size, QString style) override;
    QPixmap GetFaderBackground(QSize size, QString style) override;
    QPixmap GetTabBackground(QSize size, QString style) override;
    QPixmap GetTabPaneBackground(QSize size, QString style) override;
    QPixmap GetTabBarBackground(QSize size, QString style) override;
    QPixmap GetListboxBackground(QSize size, QString style) override;
    QPixmap GetScrollBarGroove(QSize size, QString style) override;
    QPixmap GetScrollBarHandle(QSize size, QString style) override;
    QPixmap GetListboxItem(QSize size, QString style) override;
    QPixmap GetListboxItemOverlay(QSize size, QString style) override;
    QPixmap GetButtonPixmap(QSize size, QString style) override;
    QPixmap GetPageControlBackground(QSize size, QString style) override;
    QPixmap GetPageControlPip(QSize size, QString style) override;
    QPixmap GetPanelBackground(QSize size, QString style) override;
    QPixmap GetRotaryPixmap(QSize size, QString style) override;
    QPixmap GetRotaryDial(QSize size, QString style) override;
    QPixmap GetIconPixmap(QSize size, QString style) override;
    QPixmap GetCellBackground(QSize size, QString style) override;
    QPixmap GetCustomWidget(QSize size, QString style) override;
    QPixmap GetUserControlMeter(QSize size, QString style) override;

private:
    static QPixmap PlainPicture(QSize size, const QString& style);
};
