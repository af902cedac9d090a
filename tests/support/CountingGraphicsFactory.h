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
    MM_GRAPHICS_FACTORY_MAKERS(MM_COUNTING_MAKER)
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
#define MM_MAKER(name) {#name, &cGraphicsFactoryInterface::name},
    static const std::vector<sGraphicsFactoryMaker> makers = {MM_GRAPHICS_FACTORY_MAKERS(MM_MAKER)};
#undef MM_MAKER
    return makers;
}
