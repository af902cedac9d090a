#pragma once

#include "QtGUIComponents/Widgets/GraphicsCacheKey.h"
#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

#include <QHash>
#include <QMutex>

// The process-wide caching front end through which widgets and QML ask for styled pictures.
// It draws nothing itself: a miss goes to the same maker of gProjectGraphicsFactory, with no
// lock held, and the answer is kept until ClearCache. Every operation may be called from any
// thread.
class cGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    // Created on first use; never null.
    static cGraphicsFactory* Instance();
    // Deletes the singleton; a later Instance makes a new, empty one. Only once nothing asks
    // any more: a caller still holding the old pointer would use a deleted factory.
    static void Destroy();
    // Only for tests and shut-down checks: the singleton without creating it.
    static bool Exists();

    void ClearCache();

    // A width or height of 0 answers a null picture without asking anyone.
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
    using tMaker = sGraphicsCacheKey::tMaker;

    cGraphicsFactory() = default;
    ~cGraphicsFactory() override = default;

    QPixmap Make(tMaker maker, QSize size, const QString& style);
    QPixmap FindCachedPixmap(const sGraphicsCacheKey& key);
    void StoreCachedPixmap(const sGraphicsCacheKey& key, const QPixmap& pixmap);

    QHash<sGraphicsCacheKey, QPixmap> mCache;
    QMutex mCacheLock;
};
