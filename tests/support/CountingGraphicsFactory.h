#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

#include <QColor>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

// A project graphics factory that counts what it is asked and answers a picture of the
// requested size (1 x 1 for a negative size; a null one when told to). Safe to ask from any thread.
class cCountingGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    int Calls() const { return mCalls.load(); }
    // "maker WxH style" of every call, in order.
    QStringList Requests() const
    {
        QMutexLocker lock(&mLock);
        return mRequests;
    }
    void SetAnswerNull(bool answerNull) { mAnswerNull = answerNull; }

#define MM_COUNTING_MAKER(name)                                                                                        \
    QPixmap name(QSize size, QString style) override { return Answer(#name, size, style); }
    MM_COUNTING_MAKER(GetMeterBackground)
    MM_COUNTING_MAKER(GetStereoMeterBackground)
    MM_COUNTING_MAKER(GetMeterGradient)
    MM_COUNTING_MAKER(GetStereoMeterGradient)
    MM_COUNTING_MAKER(GetMeterWithScale)
    MM_COUNTING_MAKER(GetStereoMeterWithScale)
    MM_COUNTING_MAKER(GetMeterScaleLabels)
    MM_COUNTING_MAKER(GetSquareMeter)
    MM_COUNTING_MAKER(GetValueBackground)
    MM_COUNTING_MAKER(GetListSelection)
    MM_COUNTING_MAKER(GetListSelectionHandle)
    MM_COUNTING_MAKER(GetPanIndicator)
    MM_COUNTING_MAKER(GetFaderKnob)
    MM_COUNTING_MAKER(GetFaderSlot)
    MM_COUNTING_MAKER(GetFaderBackground)
    MM_COUNTING_MAKER(GetTabBackground)
    MM_COUNTING_MAKER(GetTabPaneBackground)
    MM_COUNTING_MAKER(GetTabBarBackground)
    MM_COUNTING_MAKER(GetListboxBackground)
    MM_COUNTING_MAKER(GetScrollBarGroove)
    MM_COUNTING_MAKER(GetScrollBarHandle)
    MM_COUNTING_MAKER(GetListboxItem)
    MM_COUNTING_MAKER(GetListboxItemOverlay)
    MM_COUNTING_MAKER(GetButtonPixmap)
    MM_COUNTING_MAKER(GetPageControlBackground)
    MM_COUNTING_MAKER(GetPageControlPip)
    MM_COUNTING_MAKER(GetPanelBackground)
    MM_COUNTING_MAKER(GetRotaryPixmap)
    MM_COUNTING_MAKER(GetRotaryDial)
    MM_COUNTING_MAKER(GetIconPixmap)
    MM_COUNTING_MAKER(GetCellBackground)
    MM_COUNTING_MAKER(GetCustomWidget)
    MM_COUNTING_MAKER(GetUserControlMeter)
#undef MM_COUNTING_MAKER

private:
    QPixmap Answer(const char* maker, QSize size, const QString& style)
    {
        ++mCalls;
        {
            QMutexLocker lock(&mLock);
            mRequests << QStringLiteral("%1 %2x%3 %4").arg(maker).arg(size.width()).arg(size.height()).arg(style);
        }
        if (mAnswerNull.load())
            return QPixmap();
        // A size no picture can have still gets an answer the cache can keep.
        QPixmap pixmap(size.isValid() ? size : QSize(1, 1));
        pixmap.fill(Qt::red);
        return pixmap;
    }

    std::atomic<int> mCalls{0};
    std::atomic<bool> mAnswerNull{false};
    mutable QMutex mLock;
    QStringList mRequests;
};

// Every maker of the interface with its name, in the interface's order.
struct sGraphicsFactoryMaker
{
    const char* mName;
    QPixmap (cGraphicsFactoryInterface::*mMaker)(QSize, QString);
};

inline const std::vector<sGraphicsFactoryMaker>& AllGraphicsFactoryMakers()
{
#define MM_MAKER(name) {#name, &cGraphicsFactoryInterface::name}
    static const std::vector<sGraphicsFactoryMaker> makers = {
        MM_MAKER(GetMeterBackground),       MM_MAKER(GetStereoMeterBackground), MM_MAKER(GetMeterGradient),
        MM_MAKER(GetStereoMeterGradient),   MM_MAKER(GetMeterWithScale),        MM_MAKER(GetStereoMeterWithScale),
        MM_MAKER(GetMeterScaleLabels),      MM_MAKER(GetSquareMeter),           MM_MAKER(GetValueBackground),
        MM_MAKER(GetListSelection),         MM_MAKER(GetListSelectionHandle),   MM_MAKER(GetPanIndicator),
        MM_MAKER(GetFaderKnob),             MM_MAKER(GetFaderSlot),             MM_MAKER(GetFaderBackground),
        MM_MAKER(GetTabBackground),         MM_MAKER(GetTabPaneBackground),     MM_MAKER(GetTabBarBackground),
        MM_MAKER(GetListboxBackground),     MM_MAKER(GetScrollBarGroove),       MM_MAKER(GetScrollBarHandle),
        MM_MAKER(GetListboxItem),           MM_MAKER(GetListboxItemOverlay),    MM_MAKER(GetButtonPixmap),
        MM_MAKER(GetPageControlBackground), MM_MAKER(GetPageControlPip),        MM_MAKER(GetPanelBackground),
        MM_MAKER(GetRotaryPixmap),          MM_MAKER(GetRotaryDial),            MM_MAKER(GetIconPixmap),
        MM_MAKER(GetCellBackground),        MM_MAKER(GetCustomWidget),          MM_MAKER(GetUserControlMeter),
    };
#undef MM_MAKER
    return makers;
}
