#include "Common/Qt/ProgramSettings.h"
#include "KQXEditor/InitialSystemSetupDialog.h"
#include "KQXEditor/ShellStartup.h"

#include <QCoreApplication>
#include <QDialog>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Stands in for the graphics factory's image provider: every image a small grey square.
class cStandInImages : public QQuickImageProvider
{
public:
    cStandInImages() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}
    QPixmap requestPixmap(const QString&, QSize* size, const QSize&) override
    {
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::gray);
        if (size != nullptr)
            *size = pixmap.size();
        return pixmap;
    }
};

class InitialSystemSetupDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShellTypes(); }
    // The views are gone by now: the shared QML engine can go too.
    static void TearDownTestSuite()
    {
        // Shown views leave deferred deletions that no event loop carries out any more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cQQuickWidgetWithOwnContext::DeleteSharedEngine();
    }
    void SetUp() override { cProgramSettings().clear(); }
    void TearDown() override { cProgramSettings().clear(); }

    static QObject* Part(QDialog& dialog, const char* name)
    {
        cInitialSystemSetupDialog* setup = dialog.findChild<cInitialSystemSetupDialog*>();
        if (setup == nullptr || setup->GetRootObject() == nullptr)
            return nullptr;
        return setup->GetRootObject()->findChild<QObject*>(QLatin1String(name));
    }
};

TEST_F(InitialSystemSetupDialogTest, ShowsItsTextsAndTheStoredChoice)
{
    struct sCase
    {
        QVariant mStoredRack;
        int mRackIndex;
        QString mRackText;
    };
    // Nothing stored: VN64 and Q2400; a rack type outside the list leaves no current entry.
    for (const sCase& c : {sCase{QVariant(), 3, "VN64"}, sCase{QVariant(99), -1, ""}})
    {
        cProgramSettings().clear();
        if (c.mStoredRack.isValid())
            cProgramSettings().setValue("Setup/CoreboxID", c.mStoredRack);
        QDialog dialog;
        cInitialSystemSetupDialog* setup = new cInitialSystemSetupDialog(&dialog);
        ASSERT_NE(nullptr, setup->GetRootObject());
        EXPECT_EQ(QUrl("qrc:/qml/InitialSystemSetupDialog.qml"), setup->GetSource());
        EXPECT_EQ(QQuickWidget::SizeViewToRootObject, setup->resizeMode());
        EXPECT_FALSE(setup->sizeHint().isEmpty());

        EXPECT_EQ("Select the components of your system", Part(dialog, "prompt")->property("text").toString());
        EXPECT_EQ("Corebox", Part(dialog, "coreboxGroup")->property("title").toString());
        EXPECT_EQ("Surface", Part(dialog, "surfaceGroup")->property("title").toString());
        EXPECT_EQ("Always show this dialog on startup", Part(dialog, "showAgain")->property("text").toString());
        EXPECT_TRUE(Part(dialog, "showAgain")->property("checked").toBool());
        EXPECT_EQ("OK", Part(dialog, "okButton")->property("text").toString());

        EXPECT_EQ(c.mRackIndex, Part(dialog, "coreboxCombo")->property("currentIndex").toInt());
        EXPECT_EQ(c.mRackText, Part(dialog, "coreboxCombo")->property("currentText").toString());
        EXPECT_EQ("Q2400", Part(dialog, "surfaceCombo")->property("currentText").toString());
    }
}

TEST_F(InitialSystemSetupDialogTest, EscapeRejectsAndStoresNothing)
{
    std::unique_ptr<QDialog> dialog(CreateInitialSystemSetupDialog());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    cInitialSystemSetupDialog* setup = dialog->findChild<cInitialSystemSetupDialog*>();
    ASSERT_NE(nullptr, setup);
    EXPECT_EQ(setup->sizeHint(), dialog->minimumSize());
    EXPECT_EQ(setup->sizeHint(), dialog->maximumSize());

    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    ASSERT_EQ(1, finished.count());
    EXPECT_EQ(QDialog::Rejected, dialog->result());
    EXPECT_FALSE(cProgramSettings().contains("Setup/ShowInitialSetup"));
    EXPECT_FALSE(cProgramSettings().contains("Setup/CoreboxID"));
}

// Return on the main keyboard and Enter on the keypad both answer like "OK"; the keys reach
// the page because it takes the keyboard focus when the dialog is shown.
TEST_F(InitialSystemSetupDialogTest, ReturnOrEnterAnswersLikeOk)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
    {
        cProgramSettings().clear();
        std::unique_ptr<QDialog> dialog(CreateInitialSystemSetupDialog());
        cInitialSystemSetupDialog* setup = dialog->findChild<cInitialSystemSetupDialog*>();
        ASSERT_EQ(setup, dialog->focusWidget()) << key;
        // What showing and activating the dialog does for its focus widget.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(setup, &focusIn);

        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QTest::keyClick(setup, key);
        ASSERT_EQ(1, finished.count()) << key;
        EXPECT_EQ(QDialog::Accepted, dialog->result());
        cProgramSettings settings;
        EXPECT_EQ(3, settings.value("Setup/CoreboxID").toInt());
        EXPECT_EQ(9, settings.value("Setup/ConsoleID").toInt());
        EXPECT_TRUE(settings.value("Setup/ShowInitialSetup").toBool());
    }
}

// The logo comes from the graphics factory's image provider; without one its place stays
// empty instead of asking for an image that cannot be drawn.
TEST_F(InitialSystemSetupDialogTest, LogoOnlyWhereTheGraphicsFactoryImagesCanBeHad)
{
    QQmlEngine* engine = cQQuickWidgetWithOwnContext::SharedEngine();
    // The program's start installs the real provider; this test brings its own.
    engine->removeImageProvider("graphicsfactory");
    for (bool provider : {false, true})
    {
        if (provider)
            engine->addImageProvider("graphicsfactory", new cStandInImages());
        std::unique_ptr<QDialog> dialog(CreateInitialSystemSetupDialog());
        QObject* logo = Part(*dialog, "logo");
        ASSERT_NE(nullptr, logo);
        EXPECT_EQ(provider ? QUrl("image://graphicsfactory/ICON_MIVRA_LOGO") : QUrl(), logo->property("source").toUrl());
        // The logo keeps its room, drawn or not.
        EXPECT_GT(logo->property("height").toReal(), 0.0);
    }
    engine->removeImageProvider("graphicsfactory");
}

TEST_F(InitialSystemSetupDialogTest, OkWithTheBoxClearedStoresTheChoiceAndAccepts)
{
    std::unique_ptr<QDialog> dialog(CreateInitialSystemSetupDialog());
    QObject* showAgain = Part(*dialog, "showAgain");
    QObject* ok = Part(*dialog, "okButton");
    ASSERT_NE(nullptr, showAgain);
    ASSERT_NE(nullptr, ok);
    Part(*dialog, "surfaceCombo")->setProperty("currentIndex", 2);
    showAgain->setProperty("checked", false);

    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QMetaObject::invokeMethod(ok, "clicked");
    ASSERT_EQ(1, finished.count());
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    cProgramSettings settings;
    EXPECT_FALSE(settings.value("Setup/ShowInitialSetup", true).toBool());
    EXPECT_EQ(3, settings.value("Setup/CoreboxID").toInt());
    EXPECT_EQ(11, settings.value("Setup/ConsoleID").toInt());
    // The gate asks no more once the box was cleared.
    EXPECT_TRUE(PassInitialSetup());
}
} // namespace
