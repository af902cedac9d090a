#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/LogCapture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

namespace
{
QObject* Provider(QQmlEngine*, QJSEngine*)
{
    cUISettings* settings = cUISettings::Instance();
    if (settings != nullptr)
        QQmlEngine::setObjectOwnership(settings, QQmlEngine::CppOwnership);
    return settings;
}

TEST(UISettingsTest, InstanceWithoutStartUpIsReportedEachCall)
{
    cLogCapture log;
    ASSERT_EQ(nullptr, gUISettings);
    EXPECT_EQ(nullptr, cUISettings::Instance());
    EXPECT_EQ(nullptr, cUISettings::Instance());
    EXPECT_EQ(2, log.Count("gUISettings is NULL"));
}

TEST(UISettingsTest, ReadOnlyByNameAndFromQml)
{
    cLogCapture log;
    gUISettings = new cUISettings();
    EXPECT_STREQ("cUISettings", gUISettings->metaObject()->className());
    EXPECT_EQ(true, gUISettings->property("enableDisplayAsConnected").toBool());
    EXPECT_EQ(QColor(0, 0, 0, 255), gUISettings->property("listboxBackGroundColour").value<QColor>());
    EXPECT_FALSE(gUISettings->setProperty("enableDisplayAsConnected", false));
    EXPECT_FALSE(gUISettings->setProperty("listboxBackGroundColour", QColor(Qt::red)));
    EXPECT_TRUE(gUISettings->enableDisplayAsConnected());

    qmlRegisterSingletonType<cUISettings>("UISettingsSingleton", 1, 0, "UISettings", Provider);
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport UISettingsSingleton 1.0\n"
                          "QtObject { property bool connected: UISettings.enableDisplayAsConnected;"
                          " property color background: UISettings.listboxBackGroundColour }",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        ASSERT_NE(nullptr, root) << component.errorString().toStdString();
        EXPECT_TRUE(root->property("connected").toBool());
        EXPECT_EQ(QColor(0, 0, 0, 255), root->property("background").value<QColor>());
    }
    // The engine leaves the start-up's object alone.
    ASSERT_NE(nullptr, gUISettings);
    EXPECT_TRUE(gUISettings->enableDisplayAsConnected());
    delete gUISettings;
    gUISettings = nullptr;
    EXPECT_EQ(0, log.Count("gUISettings is NULL"));
}
} // namespace
