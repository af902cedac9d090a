#include "KQXCommon/TouchScreen/UIManagers/QMLEngineManager.h"
#include "KQXEditor/ShellStartup.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{
// The program's own start: its factories, its types and its one engine.
class GraphicsFactoryPageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShellTypes(); }
    void SetUp() override { CreateGlobalSingletons(); }
    void TearDown() override
    {
        DestroyGlobalSingletons();
        CleanupShell();
    }
    QTemporaryDir mDir;
};
} // namespace

TEST_F(GraphicsFactoryPageTest, PageShowsTheFactorysPanelAtItsSize)
{
    cLogCapture log;
    QFile file(mDir.filePath("panel.qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QTextStream(&file) << "import QtQuick 2.15\n"
                          "Image {\n"
                          "  width: 120; height: 40\n"
                          "  sourceSize: Qt.size(width, height)\n"
                          "  source: 'image://graphicsfactory/PANEL_DEFAULT'\n"
                          "}\n";
    file.close();

    {
        cQQuickWidgetWithOwnContext view;
        EXPECT_EQ(cQMLEngineManager::GetEngine(), view.engine());
        view.resize(120, 40);
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        QQuickItem* image = qobject_cast<QQuickItem*>(view.GetRootObject());
        ASSERT_NE(nullptr, image);
        // Loading runs on Qt's image thread: wait for the picture to arrive.
        ASSERT_TRUE(WaitFor([&]() { return image->property("status").toInt() == 1; }, 10000))
            << image->property("status").toInt();
        EXPECT_EQ(120.0, image->implicitWidth());
        EXPECT_EQ(40.0, image->implicitHeight());

        view.show();
        const QImage shown = view.grabFramebuffer();
        ASSERT_FALSE(shown.isNull());
        const QPixmap expected = cGraphicsFactory::Instance()->GetPanelBackground(QSize(120, 40), "PANEL_DEFAULT");
        ASSERT_FALSE(expected.isNull());
        const QRgb panel = expected.toImage().pixel(0, 0);
        int magenta = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                magenta += shown.pixel(x, y) == 0xFFFF00FFu ? 1 : 0;
        EXPECT_EQ(0, magenta);
        EXPECT_EQ(panel, shown.pixel(60, 20));
    }
    EXPECT_EQ(0, log.Count("Unhandled style"));
}

TEST_F(GraphicsFactoryPageTest, BackEndTypesAreKnownToQml)
{
    for (const char* name : {"cQMLContinuousControllerBackend*", "cQMLListBoxBackend*",
                             "QQmlObjectListModel<cQMLListBoxBackend>*", "QQmlVariantListModel*"})
        EXPECT_NE(QMetaType::UnknownType, QMetaType::type(name)) << name;
    EXPECT_NE(nullptr, cQMLEngineManager::GetEngine()->imageProvider(QStringLiteral("graphicsfactory")));
}
