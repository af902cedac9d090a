// Repaint requests as meter drivers make them: one per value, from the driver's thread, to a
// widget on the GUI thread. The request is timed on the driver thread; the GUI thread's
// share (taking the queued call, filtering, asking Qt for the update) is timed separately.
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QCoreApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
constexpr int kRequests = 2000;

using tClock = std::chrono::steady_clock;

double Seconds(tClock::time_point start)
{
    return std::chrono::duration<double>(tClock::now() - start).count();
}

QWidget* Window()
{
    static std::unique_ptr<QWidget> window;
    if (!window)
    {
        window = std::make_unique<QWidget>();
        window->resize(100, 100);
        window->show();
        QCoreApplication::processEvents();
    }
    return window.get();
}

// The form before requests were queued unseen: the driver thread read the widget's state
// itself and queued only for a widget that would paint.
void FilterOffThread(QWidget* widget)
{
    if (widget == nullptr || !gPaintingEnabled.load(std::memory_order_relaxed))
        return;
    if (!widget->testAttribute(Qt::WA_WState_Visible) || widget->testAttribute(Qt::WA_UpdatesDisabled) ||
        !widget->geometry().isValid())
        return;
    QMetaObject::invokeMethod(widget, "update", Qt::AutoConnection);
}

struct sTimes
{
    double mRequest = 0;
    double mDelivery = 0;
};

template <typename tRequest>
sTimes Batch(QWidget* widget, tRequest request)
{
    sTimes times;
    std::thread driver([&] {
        const tClock::time_point start = tClock::now();
        for (int i = 0; i < kRequests; ++i)
            request(widget);
        times.mRequest = Seconds(start);
    });
    driver.join();
    const tClock::time_point start = tClock::now();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    times.mDelivery = Seconds(start);
    return times;
}

void SetUpWidget(int state)
{
    SetThreadSafeWidgetUpdateEnabled(state != 0);
    Window()->setVisible(state != 1);
    QCoreApplication::processEvents();
}
} // namespace

// Arg: 0 painting switch off, 1 hidden widget, 2 visible widget.
static void BM_ThreadSafeUpdateFromDriver(benchmark::State& state)
{
    SetUpWidget(static_cast<int>(state.range(0)));
    double delivery = 0;
    for (auto _ : state)
    {
        const sTimes times = Batch(Window(), &cDrawingUtility::ThreadSafeUpdate);
        state.SetIterationTime(times.mRequest);
        delivery += times.mDelivery;
    }
    const double requests = double(state.iterations()) * kRequests;
    state.SetItemsProcessed(int64_t(requests));
    state.counters["gui_ns_per_request"] = delivery * 1e9 / requests;
    SetThreadSafeWidgetUpdateEnabled(true);
}
BENCHMARK(BM_ThreadSafeUpdateFromDriver)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The queued request against the off-thread filter, alternating in one run: "ratio" is the
// whole cost (driver and GUI thread) of the queued form over the filtered one.
static void BM_ThreadSafeUpdateRatio(benchmark::State& state)
{
    SetUpWidget(static_cast<int>(state.range(0)));
    double queued = 0;
    double filtered = 0;
    for (auto _ : state)
    {
        const sTimes a = Batch(Window(), &cDrawingUtility::ThreadSafeUpdate);
        const sTimes b = Batch(Window(), &FilterOffThread);
        queued += a.mRequest + a.mDelivery;
        filtered += b.mRequest + b.mDelivery;
    }
    const double requests = double(state.iterations()) * kRequests;
    state.counters["queued_ns_per_request"] = queued * 1e9 / requests;
    state.counters["filtered_ns_per_request"] = filtered * 1e9 / requests;
    state.counters["ratio"] = queued / filtered;
    SetThreadSafeWidgetUpdateEnabled(true);
}
BENCHMARK(BM_ThreadSafeUpdateRatio)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
