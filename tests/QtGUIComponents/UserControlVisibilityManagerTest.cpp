#include "QtGUIComponents/JXNetDrivers/DriverTestSupport.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"
#include "support/WaitFor.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// Stands in for the external-controller manager: records the disconnect requests and the
// thread they ran on.
class cDisconnectRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QObject*> mWidgets;
    QList<QThread*> mThreads;

public slots:
    void DisconnectWidget(QObject* Object)
    {
        mWidgets.append(Object);
        mThreads.append(QThread::currentThread());
    }
};

// A manager of several controls with a manager object, as the screens derive them.
class cTwoControlManager : public cUserControlVisibilityManagerInterface
{
public:
    cTwoControlManager(QObject* externalControllerManager, cUserControl* a, cUserControl* b)
        : cUserControlVisibilityManagerInterface(externalControllerManager, nullptr), mA(a), mB(b)
    {
    }
    void UpdateVisibility(UBYTE value) override
    {
        SetControlVisible(mA, value != 0);
        SetControlVisible(mB, value != 0);
    }

private:
    cUserControl* mA;
    cUserControl* mB;
};

class UserControlVisibilityManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { gUISettings = new cUISettings(); }
    void TearDown() override
    {
        delete gUISettings;
        gUISettings = nullptr;
    }
};

TEST_F(UserControlVisibilityManagerTest, HidingALinkedControlFromAnotherThreadAsksForOneDisconnect)
{
    cDisconnectRecorder recorder;
    cTestUserControl linked;
    cTestUserControl unlinked;
    linked.show();
    unlinked.show();
    linked.ConnectedToExternalControl();
    cTwoControlManager manager(&recorder, &linked, &unlinked);

    std::thread syscall([&manager] { manager.UpdateVisibility(0); });
    syscall.join();
    ASSERT_TRUE(WaitFor([&] { return linked.isHidden() && unlinked.isHidden(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(1, recorder.mWidgets.size());
    EXPECT_EQ(&linked, recorder.mWidgets.at(0));
    EXPECT_EQ(QThread::currentThread(), recorder.mThreads.at(0));

    std::thread again([&manager] { manager.UpdateVisibility(3); });
    again.join();
    ASSERT_TRUE(WaitFor([&] { return linked.isVisible() && unlinked.isVisible(); }));
    EXPECT_EQ(1, recorder.mWidgets.size());
}

TEST_F(UserControlVisibilityManagerTest, PlainManagerShowsItsControlAndIgnoresValuesWithoutOne)
{
    cUserControlVisibilityManager manager(nullptr);
    manager.UpdateVisibility(0);
    manager.UpdateVisibility(1);

    cTestUserControl control;
    control.show();
    control.ConnectedToExternalControl();
    manager.SetUserControl(&control);
    manager.UpdateVisibility(0);
    ASSERT_TRUE(WaitFor([&] { return control.isHidden(); }));
    manager.UpdateVisibility(1);
    ASSERT_TRUE(WaitFor([&] { return control.isVisible(); }));

    // A control that goes first is forgotten.
    auto doomed = std::make_unique<cTestUserControl>();
    manager.SetUserControl(doomed.get());
    doomed.reset();
    manager.UpdateVisibility(0);
    QCoreApplication::processEvents();
}
} // namespace

#include "UserControlVisibilityManagerTest.moc"
