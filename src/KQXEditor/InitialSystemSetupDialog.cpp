#include "KQXEditor/InitialSystemSetupDialog.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QDialog>
#include <QQmlContext>
#include <QQmlEngine>

// Q_INIT_RESOURCE declares its function where it stands: it must not stand in a namespace.
static void InitialiseSetupResources()
{
    // The dialog runs before any application life has registered the program's resources;
    // registering them again later is harmless.
    Q_INIT_RESOURCE(Resources);
}

cInitialSystemSetupDialog::cInitialSystemSetupDialog(QDialog* parent)
    : cQQuickWidgetWithOwnContext(parent)
{
    InitialiseSetupResources();
    setContextProperty(QStringLiteral("_parent"), static_cast<QObject*>(parent));
    // The UI scale is published on the shared engine once a life has set it up; before the
    // first life the page still needs a scale to lay itself out.
    if (!SharedEngine()->rootContext()->contextProperty(QStringLiteral("_screenScalingFactor")).isValid())
        setContextProperty(QStringLiteral("_screenScalingFactor"), QVariant(GetScreenScalingFactor()));
    // The page draws its logo only where the graphics factory's images can be had.
    setContextProperty(QStringLiteral("_haveGraphicsFactoryImages"),
                       QVariant(SharedEngine()->imageProvider(QStringLiteral("graphicsfactory")) != nullptr));
    setResizeMode(QQuickWidget::SizeViewToRootObject);
    setSource(QUrl(QStringLiteral("qrc:/qml/InitialSystemSetupDialog.qml")));
}

cInitialSystemSetupDialog::~cInitialSystemSetupDialog() = default;

QDialog* CreateInitialSystemSetupDialog()
{
    QDialog* dialog = new QDialog(nullptr, Qt::WindowFlags());
    cInitialSystemSetupDialog* setup = new cInitialSystemSetupDialog(dialog);
    dialog->setWindowFlags(Qt::FramelessWindowHint);
    dialog->setFixedSize(setup->sizeHint());
    // Keys go to the page, which takes Return and Enter as "OK" and leaves Escape to the dialog.
    setup->setFocus(Qt::OtherFocusReason);
    return dialog;
}

int RunInitialSystemSetupDialog()
{
    QDialog* dialog = CreateInitialSystemSetupDialog();
    LogTrace(JX_HERE, "Initial system setup shown");
    const int result = dialog->exec();
    // The page goes before the dialog it accepts.
    delete dialog->findChild<cInitialSystemSetupDialog*>();
    delete dialog;
    return result;
}
