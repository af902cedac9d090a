#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/qml/QMLBackendTestSupport.h"
#include "QtGUIComponents/qml/QMLListBoxBackend.h"
#include "QtGUIComponents/qml/QQmlVariantListModel.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
typedef cQMLListBoxBackend cBackend;

class QMLListBoxBackendTest : public cQMLBackendFixture
{
protected:
    // The shell's meta-types, so that UBYTE arguments reach spies and QML.
    static void SetUpTestSuite() { RegisterJXDriversQmlTypes(); }
    std::unique_ptr<cBackend> Make(const char* name = "Pr Sample Rate",
                                   const QStringList& descriptions = {"44.1 kHz", "48 kHz", "96 kHz"},
                                   const QList<UBYTE>& values = {10, 20, 30})
    {
        return std::make_unique<cBackend>(name, descriptions, values, mControlData);
    }
    // The three announcements, as "index|description|value" per driver change.
    static QStringList Announced(QSignalSpy& index, QSignalSpy& description, QSignalSpy& value)
    {
        QStringList out;
        EXPECT_EQ(index.count(), description.count());
        EXPECT_EQ(index.count(), value.count());
        for (int i = 0; i < index.count() && i < description.count() && i < value.count(); ++i)
            out << QStringLiteral("%1|%2|%3")
                       .arg(index.at(i).at(0).toInt())
                       .arg(description.at(i).at(0).toString())
                       .arg(value.at(i).at(0).toInt());
        return out;
    }
    cLogCapture mLog;
};
} // namespace

TEST_F(QMLListBoxBackendTest, EveryDriverChangeIsAnnouncedAsIndexDescriptionAndValue)
{
    auto backend = Make();
    EXPECT_EQ(0, backend->currentIndex());
    EXPECT_EQ(QStringLiteral("44.1 kHz"), backend->currentDescription());
    EXPECT_EQ(3, backend->descriptions()->count());
    QSignalSpy index(backend.get(), &cBackend::currentIndexChanged);
    QSignalSpy description(backend.get(), &cBackend::currentDescriptionChanged);
    QSignalSpy value(backend.get(), &cBackend::valueChanged);

    // From QML: one change, one set of announcements.
    backend->setCurrentIndex(2);
    EXPECT_EQ(QStringList{"2|96 kHz|30"}, Announced(index, description, value));
    backend->setValue(20);
    EXPECT_EQ(QStringList({"2|96 kHz|30", "1|48 kHz|20"}), Announced(index, description, value));
    // Not in the list: nothing.
    backend->setValue(99);
    EXPECT_EQ(2, index.count());

    // From the network, on the dispatch thread: the driver signals twice, each reaches QML.
    cQtSignalSlotListBoxDriver* driver = backend->GetDriver();
    std::thread([driver]() { driver->SetState(10); }).join();
    ASSERT_TRUE(WaitFor([&]() { return index.count() == 4; }));
    EXPECT_EQ(QStringList({"2|96 kHz|30", "1|48 kHz|20", "0|44.1 kHz|10", "0|44.1 kHz|10"}),
              Announced(index, description, value));
    EXPECT_TRUE(mLog.Reports().empty());
}

TEST_F(QMLListBoxBackendTest, ValuesOutsideTheDescriptions)
{
    auto backend = Make("Pr Mode", {"Off", "On"}, {0, 1, 2});
    // A network value that is not in the list: no entry, no error, the raw value kept.
    backend->GetDriver()->SetState(77);
    EXPECT_EQ(-1, backend->currentIndex());
    EXPECT_EQ(QString(), backend->currentDescription());
    EXPECT_EQ(77, backend->value());
    EXPECT_TRUE(mLog.Reports().empty());

    // An entry without a description.
    backend->setCurrentIndex(2);
    EXPECT_EQ(QString(), backend->currentDescription());
    EXPECT_GE(mLog.Count("List box index out of range"), 1);
}

TEST_F(QMLListBoxBackendTest, EntriesAreAddedAndClearedSilently)
{
    auto backend = Make("Pr Source", {}, {});
    QSignalSpy index(backend.get(), &cBackend::currentIndexChanged);
    backend->AddEntry(5, "Analogue");
    backend->AddEntry(9, "Digital");
    EXPECT_EQ(0, index.count());
    EXPECT_EQ(2, backend->descriptions()->count());
    EXPECT_EQ(QVariant("Digital"), backend->descriptions()->get(1));
    backend->setValue(9);
    EXPECT_EQ(1, backend->currentIndex());
    EXPECT_EQ(QStringLiteral("Digital"), backend->currentDescription());

    backend->ClearEntries();
    EXPECT_EQ(0, backend->descriptions()->count());
    EXPECT_EQ(-1, backend->currentIndex());
}

TEST_F(QMLListBoxBackendTest, ExternalControlTurnsTheListByDeltas)
{
    auto backend = Make("Pr Clock Source");
    QSignalSpy changed(backend.get(), &cQMLUserControl::ConnectionChanged);
    TakeLinks();
    backend->requestToggleExternalControl();
    ASSERT_EQ(1u, mManager.mRequests.size());
    EXPECT_EQ("Pr Clock Source", mManager.mRequests[0].mName);
    EXPECT_EQ(4097, mManager.mRequests[0].mValueParameter);
    EXPECT_EQ(0, mManager.mRequests[0].mRangeParameter);
    EXPECT_EQ(1, mManager.mRequests[0].mControlType);
    EXPECT_EQ(1, changed.count());
    // Only the delta link: a list has no range.
    const std::vector<sQueuedLink> links = TakeLinks();
    ASSERT_EQ(1u, links.size());
    EXPECT_EQ(4097, links[0].mSourceParameter);
    EXPECT_EQ(4100, links[0].mDestinationParameter);

    backend->requestDisconnectExternalControl();
    EXPECT_EQ(2, changed.count());
    EXPECT_EQ(nullptr, mManager.GetConnectedWidget());
    // Not connected: nothing to do, nothing reported.
    backend->requestDisconnectExternalControl();
    EXPECT_EQ(2, changed.count());
    EXPECT_TRUE(mLog.Reports().empty());
}

TEST_F(QMLListBoxBackendTest, SourceLinkIsBidirectionalToTheSwitchValue)
{
    auto backend = Make("Pr Word Clock");
    TakeLinks();
    backend->AddSourceLink("Engine Clock", 4099, false, true);
    backend->AddSourceLink("Engine Clock", 4099, true, false);
    const std::vector<sQueuedLink> links = TakeLinks();
    ASSERT_EQ(2u, links.size());
    EXPECT_EQ("Engine Clock", links[0].mSource);
    EXPECT_EQ(4099, links[0].mSourceParameter);
    EXPECT_EQ("Pr Word Clock", links[0].mDestination);
    EXPECT_EQ(4096, links[0].mDestinationParameter);
    EXPECT_NE(0, links[0].mBidirectional);
    EXPECT_NE(0, links[0].mSync);
    EXPECT_EQ(0, links[0].mRemove);
    EXPECT_NE(0, links[1].mRemove);
    EXPECT_EQ(0, links[1].mSync);
}

TEST_F(QMLListBoxBackendTest, DeletionIsAnnouncedWhileStillWholeAndLetsTheEncoderGo)
{
    cBackend* backend = Make("Pr Rate").release();
    backend->requestToggleExternalControl();
    bool whole = false;
    int announcements = 0;
    QObject::connect(backend, &cQMLUserControl::AboutToBeDeleted, [&]() {
        if (announcements++ == 0)
            whole = backend->GetDriver() != nullptr && backend->descriptions()->count() == 3;
    });
    delete backend;
    EXPECT_TRUE(whole);
    EXPECT_EQ(nullptr, mManager.GetConnectedWidget());
}

TEST_F(QMLListBoxBackendTest, QmlShowsTheListAndSelects)
{
    auto backend = Make();
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("list", backend.get());
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "  property int index: list.currentIndex\n"
                      "  property string text: list.currentDescription\n"
                      "  property int count: list.descriptions.count\n"
                      "  property int value: list.value\n"
                      "  function pick(i) { list.currentIndex = i }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(nullptr, root) << component.errorString().toStdString();
    EXPECT_EQ(3, root->property("count").toInt());
    QMetaObject::invokeMethod(root.get(), "pick", Q_ARG(QVariant, 1));
    EXPECT_EQ(1, root->property("index").toInt());
    EXPECT_EQ(QStringLiteral("48 kHz"), root->property("text").toString());
    EXPECT_EQ(20, root->property("value").toInt());
}
