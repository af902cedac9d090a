#include "KQXEditor/UserInterfaceDialogWrapper.h"

#include "KQXEditor/Application.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

cUserInterfaceDialogWrapper::cUserInterfaceDialogWrapper(QQuickItem* parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::visibleChanged, this, &cUserInterfaceDialogWrapper::VisibilityChanged);
    // Size changes are the page's to report: it knows when its layout has settled.
    connect(this, &QQuickItem::xChanged, this, &cUserInterfaceDialogWrapper::windowGeometryChanged);
    connect(this, &QQuickItem::yChanged, this, &cUserInterfaceDialogWrapper::windowGeometryChanged);
    if (cApplication* application = cApplication::Instance())
        connect(application, &cApplication::UserInterfaceDialogChanged, this,
                &cUserInterfaceDialogWrapper::windowGeometryChanged);
    VisibilityChanged();
}

QWidget* cUserInterfaceDialogWrapper::Target()
{
    cApplication* application = cApplication::Instance();
    if (application == nullptr || application->GetWindowedTouchScreen())
        return nullptr;
    return application->GetUserInterfaceDialog();
}

void cUserInterfaceDialogWrapper::VisibilityChanged()
{
    QWidget* target = Target();
    if (target == nullptr)
        return;
    if (isVisible())
        target->raise();
    else
        target->lower();
}

void cUserInterfaceDialogWrapper::windowGeometryChanged()
{
    QWidget* target = Target();
    if (target == nullptr)
        return;
    const QPointF origin = mapToScene(QPointF(0, 0));
    target->setGeometry(static_cast<int>(origin.x()), static_cast<int>(origin.y()), static_cast<int>(width()),
                        static_cast<int>(height()));
}

void cUserInterfaceDialogWrapper::showWindowedTouchScreen()
{
    cApplication* application = cApplication::Instance();
    if (application == nullptr || !application->GetWindowedTouchScreen())
        return;
    QWidget* window = application->GetWindowedTouchScreenWindow();
    QWidget* mainWindow = application->GetMainWindow();
    if (window == nullptr || mainWindow == nullptr)
        return;
    if (mainWindow->isFullScreen() && !window->isVisible())
        window->showFullScreen();
    else if (window->windowState() & Qt::WindowFullScreen)
        window->show();
    else
        window->showNormal();
    window->raise();
}
