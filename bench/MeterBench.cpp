// A meter screen at the engine's meter rate: 128 bar meters, each fed one level per 20 ms
// tick through its own meter net object. The dispatch thread's share (the net object's
// ballistics, the level-to-pixel mapping and the queued band request) is timed per level;
// the GUI thread's share is the delivery of the queued bands; and the bands asked for are
// counted per second of engine time.
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/MeterNet.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/MeterWidgetDisplayDriver.h"
#include "QtGUIComponents/JXNetDrivers/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kMeters = 128;
// 20 ms ticks: one second of engine time per batch.
constexpr int kRoundsPerSecond = 50;

using tClock = std::chrono::steady_clock;

// Plain pictures of the requested size: the bench measures the levels, not the drawing.
class cPlainGraphicsFactory : public cGraphicsFactoryInterface
{
public:
#define MM_PLAIN_MAKER(name)                                                                                           \
    QPixmap name(QSize size, QString style) override { return Plain(size, style); }
    MM_GRAPHICS_FACTORY_MAKERS(MM_PLAIN_MAKER)
#undef MM_PLAIN_MAKER

private:
    static QPixmap Plain(QSize size, const QString& style)
    {
        QPixmap pixmap(size.isValid() ? size : QSize(1, 1));
        pixmap.fill(style.contains(QStringLiteral("INACTIVE")) ? Qt::darkGreen : Qt::green);
        return pixmap;
    }
};

double Seconds(tClock::time_point start)
{
    return std::chrono::duration<double>(tClock::now() - start).count();
}

// A programme-like level for meter i at round r: slow swells with faster ripple, now and
// then dropping to silence, so bars rise, fall under the ballistics and sometimes rest.
SWORD Level(int i, int r)
{
    const double swell = std::sin(0.07 * r + 0.37 * i);
    const double ripple = std::sin(0.9 * r + 1.3 * i);
    if (swell < -0.8)
        return cMeterNet::METER_OFF;
    return SWORD(-4000 + 3000 * swell + 600 * ripple);
}

// The screen: a window of meters, each with its wrapper, display driver and net object.
struct sMeterScreen
{
    explicit sMeterScreen(unsigned meterType)
    {
        InitSyscall(0, false);
        mPrevious = gProjectGraphicsFactory;
        gProjectGraphicsFactory = &mFactory;
        mWindow = std::make_unique<QWidget>();
        mWindow->resize(kMeters * 6, 130);
        for (int i = 0; i < kMeters; ++i)
        {
            auto* meter = new cMeterWidget(mWindow.get());
            meter->setGeometry(i * 6, 0, 6, 122);
            meter->Setup(-15360, 1536, meterType, nullptr, 4608);
            const QByteArray name = QByteArray("Bench Meter ") + QByteArray::number(i);
            auto* wrapper = new cMeterWidgetDriverWrapper(meter, name.constData());
            // The source's link is the system builder's business; the levels come straight in.
            meter->SetLinked(true);
            QObject::connect(meter->GetBar(), &cBasicMeterWidget::UpdateThisRect, meter->GetBar(),
                             [this](QRect) { mRects.fetch_add(1, std::memory_order_relaxed); },
                             Qt::DirectConnection);
            mHandles.push_back(wrapper->GetDisplayDriver()->GetMeterNet()->GetHandle());
            mLevelAndPeak = meter->UsesLevelAndPeakParameter();
        }
        mWindow->show();
        QCoreApplication::processEvents();
    }
    ~sMeterScreen()
    {
        mWindow.reset();
        QCoreApplication::processEvents();
        ShutdownSyscall();
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = mPrevious;
    }

    // One second of engine time on a thread of its own, which plays the dispatch thread;
    // returns the seconds spent dispatching.
    double Batch()
    {
        double dispatch = 0;
        std::thread syscall([&] {
            for (int r = 0; r < kRoundsPerSecond; ++r, ++mRound)
            {
                for (int i = 0; i < kMeters; ++i)
                {
                    const SWORD level = Level(i, mRound);
                    cJXNetMessage message(mLevelAndPeak ? 4 : 2);
                    message.mConnectionId = 0;
                    message.mDestination = mHandles[size_t(i)];
                    message.mSource = 0;
                    message.mMethod = mLevelAndPeak ? M_METER_LEVEL_AND_PEAK : M_METER_LEVEL;
                    message.SetSWORD(level, 0);
                    if (mLevelAndPeak)
                        message.SetSWORD(SWORD(std::min(0, level + 700)), 2);
                    Send(message);
                }
                const tClock::time_point start = tClock::now();
                GetRegistryRouter()->ProcessMessageBuffer();
                dispatch += Seconds(start);
            }
        });
        syscall.join();
        return dispatch;
    }

    cPlainGraphicsFactory mFactory;
    cGraphicsFactoryInterface* mPrevious = nullptr;
    std::unique_ptr<QWidget> mWindow;
    std::vector<UWORD> mHandles;
    std::atomic<long> mRects{0};
    bool mLevelAndPeak = false;
    int mRound = 0;
};
} // namespace

// Arg: meter type 1 (single levels through the net object's ballistics) or 0 (level and
// peak pairs).
static void BM_MeterScreenAtMeterRate(benchmark::State& state)
{
    sMeterScreen screen(unsigned(state.range(0)));
    gMeterRepaintEnabled = true;
    double gui = 0;
    double dispatch = 0;
    double seconds = 0;
    long rects = 0;
    for (auto _ : state)
    {
        const long before = screen.mRects.load();
        const double batch = screen.Batch();
        dispatch += batch;
        state.SetIterationTime(batch);
        rects += screen.mRects.load() - before;
        const tClock::time_point start = tClock::now();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        gui += Seconds(start);
        seconds += 1;
    }
    const double levels = seconds * kRoundsPerSecond * kMeters;
    state.SetItemsProcessed(int64_t(levels));
    state.counters["dispatch_ns_per_level"] = dispatch * 1e9 / levels;
    state.counters["rects_per_second"] = double(rects) / seconds;
    state.counters["rects_per_level"] = double(rects) / levels;
    state.counters["gui_us_per_second"] = gui * 1e6 / seconds;
}
BENCHMARK(BM_MeterScreenAtMeterRate)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
