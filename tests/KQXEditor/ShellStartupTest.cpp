#include "KQXEditor/ShellStartup.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSharedMemory>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace
{
TEST(ShellStartupTest, OnlyOneHolderOfTheGuardAtATime)
{
    // A key of its own, so a program running on this machine is not disturbed.
    const QString key = QStringLiteral("ShellStartupTest ") + QUuid::createUuid().toString();
    QSharedMemory first(key);
    QSharedMemory second(key);
    ASSERT_TRUE(AcquireSingleInstance(first));
    EXPECT_FALSE(AcquireSingleInstance(second));
    // The refused one lets go as the program does; the holder's segment stays.
    second.detach();
    EXPECT_TRUE(first.isAttached());
    EXPECT_FALSE(AcquireSingleInstance(second));
    second.detach();
    first.detach();
    EXPECT_TRUE(AcquireSingleInstance(second));
}

TEST(ShellStartupTest, WordSizeRefusals)
{
    struct sCase
    {
        unsigned mPointerBytes;
        const char* mText;
        const char* mError;
    };
    const sCase cases[] = {
        {8, "", nullptr},
        {4, "Mivra Maestrel V1.72 requires a 64 bit version of Windows to run", "32 bit Windows machines not supported"},
        {2, "There was an error starting Mivra Maestrel", "IsWow64Process failed"},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        EXPECT_EQ(QString::fromLatin1(c.mText), CheckPlatformCanRun(c.mPointerBytes)) << c.mPointerBytes;
        if (c.mError != nullptr)
            EXPECT_TRUE(log.Contains(c.mError)) << c.mPointerBytes;
        else
            EXPECT_TRUE(log.Reports().empty());
    }
    // This build itself always runs.
    EXPECT_TRUE(CheckPlatformCanRun().isEmpty());
}

TEST(ShellStartupTest, GlobalSingletonsLiveFromCreationToDestruction)
{
    CreateGlobalSingletons();
    EXPECT_NE(nullptr, gProjectGraphicsFactory);
    EXPECT_NE(nullptr, gProjectSwitchImageFactory);
    EXPECT_EQ(gUISettings, cUISettings::Instance());
    EXPECT_EQ(gDrawingUtility, cDrawingUtility::Instance());
    cGraphicsFactory::Instance();
    cSwitchImageFactory::Instance();
    // The QML engine's image-loading thread asks the graphics factory.
    QPointer<QQmlEngine> engine = cQQuickWidgetWithOwnContext::SharedEngine();

    DestroyGlobalSingletons();
    EXPECT_TRUE(engine.isNull());
    EXPECT_EQ(nullptr, gProjectGraphicsFactory);
    EXPECT_EQ(nullptr, gProjectSwitchImageFactory);
    EXPECT_EQ(nullptr, gUISettings);
    EXPECT_EQ(nullptr, gDrawingUtility);
    EXPECT_FALSE(cGraphicsFactory::Exists());
    EXPECT_FALSE(cSwitchImageFactory::Exists());
    // The UI settings object goes with the event loop's next deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    cLogCapture log;
    EXPECT_EQ(nullptr, cUISettings::Instance());
    EXPECT_TRUE(log.Contains("gUISettings is NULL"));
}

TEST(ShellStartupTest, CleanupRemovesTheFontTable)
{
    cFontManager::Init(1.0f);
    CleanupShell();
    // A table built afresh takes the new factor.
    cFontManager::Init(0.5f);
    EXPECT_EQ(12, cFontManager::Instance()->GetScaledFont(23)->mFont.pointSize());
    cFontManager::Destroy();
}

TEST(ShellStartupTest, ShellTypesReachQmlUnderTheirModules)
{
    RegisterShellTypes();
    for (const char* name : {"eSurfaceApplicationState", "eSurfaceConnectionFailedSubTypes", "eUnitType",
                             "QQmlObjectListModel<cUnitType>*", "QQmlObjectListModel<cVQ32Card>*",
                             "QQmlObjectListModel<cIOPortCardType>*", "QQmlObjectListModel<cQmlUnit>*",
                             "QQmlObjectListModel<cQtSignalSlotSwitchNonPollingDriver>*",
                             "QQmlObjectListModel<cQtSignalSlotSwitchDriver>*"})
        EXPECT_NE(QMetaType::UnknownType, QMetaType::type(name)) << name;

    QQmlEngine engine;
    struct sCase
    {
        const char* mSource;
        bool mCreatable;
    };
    const sCase cases[] = {
        {"import JXQml 1.0\nQmlGeneralUtility {}", true},
        {"import JXQml 1.0\nUserInterfaceDialogWrapper {}", true},
        {"import JXQml 1.0\nTouchScreenImageCopy {}", true},
        {"import JXDrivers 1.0\nQtSignalSlotSwitchNonPollingDriver {}", true},
        {"import JXDrivers 1.0\nQtSignalSlotSwitchDriver {}", true},
        {"import JXDrivers 1.0\nQtSignalSlotMeterDriver {}", true},
        {"import JXDrivers 1.0\nQtSignalSlotStringDriver {}", true},
        {"import JXQml 1.0\nSurfaceQmlBackEnd {}", false},
    };
    for (const sCase& c : cases)
    {
        QQmlComponent component(&engine);
        component.setData(c.mSource, QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_EQ(c.mCreatable, object != nullptr) << c.mSource << component.errorString().toStdString();
        if (!c.mCreatable)
        {
            EXPECT_TRUE(component.errorString().contains("This type should not be created directly in qml"));
        }
    }
}
} // namespace
