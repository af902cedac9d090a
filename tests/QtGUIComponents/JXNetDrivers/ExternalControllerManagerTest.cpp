#include "DriverTestSupport.h"

#include "support/LogCapture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr UWORD VALUE = M_CONTINUOUS_CONTROLLER_VALUE;
constexpr UWORD RANGE = M_CONTINUOUS_CONTROLLER_RANGE;
constexpr UWORD DELTA = M_CONTINUOUS_CONTROLLER_DELTA;

class ExternalControllerManager : public cDriverFixture
{
protected:
    // Records each control's connection changes in one list, in the order they happen.
    void Watch(cTestUserControl& control, const QString& name)
    {
        QObject::connect(&control, &cUserControl::ConnectionChanged, [this, name](bool connected) {
            mEvents << name + (connected ? " connected" : " disconnected");
        });
    }
    QStringList mEvents;
};

TEST_F(ExternalControllerManager, ReplacingAWidgetRemovesItsLinksFirst)
{
    cTestControllerManager manager;
    cTestUserControl a;
    cTestUserControl b;
    Watch(a, "A");
    Watch(b, "B");

    manager.ConnectWidget(&a, "Pr A", VALUE, RANGE, CONTINUOUS_CONTROL);
    EXPECT_TRUE(a.IsConnectedToExternalControl());
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr A", RANGE, "Pr TFT Encoder", RANGE, 255, 0, 0},
                                        {"Pr A", VALUE, "Pr TFT Encoder", VALUE, 255, 0, 1}}),
              TakeLinks());

    manager.ConnectWidget(&b, "Pr B", VALUE, RANGE, CONTINUOUS_CONTROL);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr A", RANGE, "Pr TFT Encoder", RANGE, 0, 255, 0},
                                        {"Pr A", VALUE, "Pr TFT Encoder", VALUE, 0, 255, 1},
                                        {"Pr B", RANGE, "Pr TFT Encoder", RANGE, 255, 0, 0},
                                        {"Pr B", VALUE, "Pr TFT Encoder", VALUE, 255, 0, 1}}),
              TakeLinks());
    EXPECT_EQ((QStringList{"A connected", "A disconnected", "B connected"}), mEvents);
    EXPECT_FALSE(a.IsConnectedToExternalControl());
    EXPECT_EQ(&b, manager.GetConnectedWidget());

    // The same widget again: its removals, then the same links.
    manager.ConnectWidget(&b, "Pr B", VALUE, RANGE, CONTINUOUS_CONTROL);
    const auto again = TakeLinks();
    ASSERT_EQ(4u, again.size());
    EXPECT_EQ(255, again[0].mRemove);
    EXPECT_EQ(255, again[1].mRemove);
    EXPECT_EQ(0, again[3].mRemove);
    EXPECT_TRUE(b.IsConnectedToExternalControl());

    manager.DisconnectWidget(&b);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr B", RANGE, "Pr TFT Encoder", RANGE, 0, 255, 0},
                                        {"Pr B", VALUE, "Pr TFT Encoder", VALUE, 0, 255, 1}}),
              TakeLinks());
    EXPECT_FALSE(b.IsConnectedToExternalControl());
    EXPECT_EQ(nullptr, manager.GetConnectedWidget());
}

TEST_F(ExternalControllerManager, DeltaAndUnknownControlTypes)
{
    cLogCapture log;
    cTestControllerManager manager;
    cTestUserControl a;
    manager.ConnectWidget(&a, "Pr A", DELTA, 0, DELTA_CONTROL);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr A", DELTA, "Pr TFT Encoder", DELTA, 0, 0, 1}}), TakeLinks());
    manager.DisconnectCurrentWidget();
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr A", DELTA, "Pr TFT Encoder", DELTA, 0, 255, 1}}), TakeLinks());

    manager.ConnectWidget(&a, "Pr A", VALUE, 0, static_cast<eControlType>(7));
    EXPECT_TRUE(log.Contains("Unhandled eControlType"));
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr A", VALUE, "Pr TFT Encoder", 0, 0, 0, 1}}), TakeLinks());
    EXPECT_TRUE(a.IsConnectedToExternalControl());
}

TEST_F(ExternalControllerManager, ADeletedWidgetLeavesWithoutRemovals)
{
    cLogCapture log;
    cTestControllerManager manager;
    auto a = std::make_unique<cTestUserControl>();
    a->setObjectName("Pr A");
    manager.ConnectWidget(a.get(), "Pr A", VALUE, RANGE, CONTINUOUS_CONTROL);
    TakeLinks();
    a.reset();
    EXPECT_EQ(nullptr, manager.GetConnectedWidget());
    EXPECT_TRUE(TakeLinks().empty());

    // A driver going first tells the manager the same way; a later disconnection is refused.
    cTestUserControl d;
    d.setObjectName("Pr D");
    manager.ConnectWidget(&d, "Pr D", VALUE, RANGE, CONTINUOUS_CONTROL);
    TakeLinks();
    manager.WidgetDeleted(&d);
    EXPECT_EQ(nullptr, manager.GetConnectedWidget());
    manager.DisconnectWidget(&d);
    manager.DisconnectWidget(nullptr);
    EXPECT_EQ(2, log.Count("Attempt to disconnect widget which is not currently connected"));
    EXPECT_TRUE(log.Contains("Object: \"Pr D\""));
    EXPECT_TRUE(log.Contains("Object: \"NULL\""));
    EXPECT_TRUE(TakeLinks().empty());

    // Someone else's widget is not the connected one either.
    cTestUserControl b;
    b.setObjectName("Pr B");
    cTestUserControl c;
    manager.ConnectWidget(&c, "Pr C", VALUE, 0, CONTINUOUS_CONTROL);
    TakeLinks();
    manager.DisconnectWidget(&b);
    EXPECT_TRUE(log.Contains("Object: \"Pr B\""));
    EXPECT_TRUE(TakeLinks().empty());
    EXPECT_TRUE(c.IsConnectedToExternalControl());
    manager.DisconnectWidgetIfCurrent(&b);
    EXPECT_TRUE(c.IsConnectedToExternalControl());
    manager.DisconnectWidgetIfCurrent(&c);
    EXPECT_FALSE(c.IsConnectedToExternalControl());
}
} // namespace
