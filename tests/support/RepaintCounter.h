#pragma once

#include <QEvent>
#include <QObject>
#include <QThread>
#include <atomic>

// Counts, on a widget it watches, the paints and the calls queued to it (such as a repaint
// request from another thread), and whether any arrived off the widget's thread.
class cRepaintCounter : public QObject
{
public:
    explicit cRepaintCounter(QObject* watched) : mWatched(watched) { watched->installEventFilter(this); }
    ~cRepaintCounter() override { mWatched->removeEventFilter(this); }

    std::atomic<int> mPaints{0};
    std::atomic<int> mQueuedCalls{0};
    std::atomic<bool> mOffThread{false};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mWatched)
        {
            if (QThread::currentThread() != watched->thread())
                mOffThread = true;
            if (event->type() == QEvent::Paint)
                ++mPaints;
            else if (event->type() == QEvent::MetaCall)
                ++mQueuedCalls;
        }
        return false;
    }

private:
    QObject* mWatched;
};
