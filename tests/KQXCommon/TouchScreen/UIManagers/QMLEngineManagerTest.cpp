#include "KQXCommon/TouchScreen/UIManagers/QMLEngineManager.h"
#include "KQXCommon/TouchScreen/UIManagers/QMLIncubationController.h"
#include "support/WaitFor.h"

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickImageProvider>
#include <gtest/gtest.h>
#include <memory>

namespace
{
double gScreenFactor = 1.0;
double ScreenFactor() { return gScreenFactor; }
double FontFactor() { return gScreenFactor * 2.0; }

class cSolidProvider : public QQuickImageProvider
{
public:
    cSolidProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::green);
        *size = image.size();
        return image;
    }
};
QQmlImageProviderBase* MakeSolidProvider() { return new cSolidProvider(); }

class QMLEngineManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        cQMLEngineManager::Delete();
        cQMLEngineManager::SetScalingFactorSources(nullptr, nullptr);
    }
    static std::unique_ptr<QObject> Evaluate(const char* body)
    {
        QQmlComponent component(cQMLEngineManager::GetEngine());
        component.setData(QByteArray("import QtQuick 2.15\nQtObject {\n") + body + "}\n", QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_NE(nullptr, object) << component.errorString().toStdString();
        return object;
    }
};

TEST_F(QMLEngineManagerTest, OneEngineWithTheProgramsContextProperties)
{
    cQMLEngineManager::SetScalingFactorSources(&ScreenFactor, &FontFactor);
    gScreenFactor = 1.25;
    QPointer<QQmlEngine> engine = cQMLEngineManager::GetEngine();
    EXPECT_EQ(engine, cQMLEngineManager::GetEngine());
    EXPECT_EQ(cQMLEngineManager::Instance(), cQMLEngineManager::Instance());
    EXPECT_EQ(engine->incubationController(), cQMLEngineManager::GetIncubationController());

    std::unique_ptr<QObject> page = Evaluate("  property bool editor: _editor\n"
                                             "  property color blocking: _blockingLayerColour\n"
                                             "  property color active: _tftActiveColour\n"
                                             "  property color check: _virtualSoundCheckColour\n"
                                             "  property real screen: _screenScalingFactor\n"
                                             "  property real font: _fontScalingFactor\n");
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->property("editor").toBool());
    EXPECT_EQ(QColor(25, 25, 25, 170), page->property("blocking").value<QColor>());
    EXPECT_EQ(QColor(247, 173, 52), page->property("active").value<QColor>());
    EXPECT_EQ(QColor(255, 90, 0), page->property("check").value<QColor>());
    EXPECT_DOUBLE_EQ(1.25, page->property("screen").toDouble());
    EXPECT_DOUBLE_EQ(2.5, page->property("font").toDouble());

    // A new scale reaches bindings evaluated after the update.
    gScreenFactor = 1.5;
    cQMLEngineManager::UpdateScalingFactors();
    EXPECT_DOUBLE_EQ(1.5, Evaluate("  property real screen: _screenScalingFactor\n")->property("screen").toDouble());

    // Deleting makes room for a fresh engine.
    page.reset();
    cQMLEngineManager::Delete();
    EXPECT_TRUE(engine.isNull());
    EXPECT_NE(nullptr, cQMLEngineManager::GetEngine());
}

TEST_F(QMLEngineManagerTest, ImageProvidersComeWithEveryEngine)
{
    QQmlEngine* first = cQMLEngineManager::GetEngine();
    EXPECT_EQ(nullptr, first->imageProvider("solid"));
    cQMLEngineManager::RegisterImageProvider(QStringLiteral("solid"), &MakeSolidProvider);
    EXPECT_NE(nullptr, first->imageProvider("solid"));
    cQMLEngineManager::Delete();
    EXPECT_NE(nullptr, cQMLEngineManager::GetEngine()->imageProvider("solid"));
}

TEST_F(QMLEngineManagerTest, IncubationRunsOnATimerOnlyWhileObjectsArePending)
{
    auto* controller = static_cast<cQMLIncubationController*>(cQMLEngineManager::GetIncubationController());
    EXPECT_FALSE(controller->IsTimerRunning());
    QQmlComponent component(cQMLEngineManager::GetEngine());
    component.setData("import QtQml 2.15\nQtObject { property int n: 3 }\n", QUrl());
    ASSERT_TRUE(component.isReady());

    QQmlIncubator first(QQmlIncubator::Asynchronous);
    QQmlIncubator second(QQmlIncubator::Asynchronous);
    component.create(first);
    component.create(second);
    EXPECT_EQ(2, controller->incubatingObjectCount());
    EXPECT_TRUE(controller->IsTimerRunning());
    ASSERT_TRUE(WaitFor([&] { return first.isReady() && second.isReady(); }));
    EXPECT_EQ(0, controller->incubatingObjectCount());
    EXPECT_FALSE(controller->IsTimerRunning());
    delete first.object();
    delete second.object();
}
} // namespace
