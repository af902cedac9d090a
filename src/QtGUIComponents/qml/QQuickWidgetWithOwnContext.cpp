#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"

#include "JXNet/Core/LogFunctions.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace
{
QQmlEngine* gSharedEngine = nullptr;
} // namespace

QQmlEngine* cQQuickWidgetWithOwnContext::SharedEngine()
{
    if (gSharedEngine == nullptr)
        gSharedEngine = new QQmlEngine();
    return gSharedEngine;
}

void cQQuickWidgetWithOwnContext::DeleteSharedEngine()
{
    delete gSharedEngine;
    gSharedEngine = nullptr;
}

cQQuickWidgetWithOwnContext::cQQuickWidgetWithOwnContext(QWidget* parent)
    : QQuickWidget(SharedEngine(), parent)
    , mOwnContext(new QQmlContext(SharedEngine()->rootContext(), this))
{
}

cQQuickWidgetWithOwnContext::~cQQuickWidgetWithOwnContext()
{
    // The page lives in our context: it goes before the context does.
    delete mRootObject;
    mRootObject = nullptr;
}

void cQQuickWidgetWithOwnContext::setContextProperty(const QString& name, QObject* value)
{
    mOwnContext->setContextProperty(name, value);
}

void cQQuickWidgetWithOwnContext::setContextProperty(const QString& name, const QVariant& value)
{
    mOwnContext->setContextProperty(name, value);
}

void cQQuickWidgetWithOwnContext::setSource(const QUrl& url)
{
    mSource = url;
    // The view keeps a pointer to the component it shows, so the component lives with the view.
    QQmlComponent* component = new QQmlComponent(engine(), url, QQmlComponent::PreferSynchronous, this);
    QObject* created = component->isReady() ? component->create(mOwnContext) : nullptr;
    QQuickItem* item = qobject_cast<QQuickItem*>(created);
    if (item == nullptr)
    {
        for (const QQmlError& error : component->errors())
            LogError(JX_HERE, "QML error in %s: %s", qPrintable(url.toString()), qPrintable(error.toString()));
        if (created != nullptr)
            LogError(JX_HERE, "QML root of %s is not an item", qPrintable(url.toString()));
        delete created;
        delete component;
        return;
    }
    QObject* oldRoot = mRootObject;
    QQmlComponent* oldComponent = mComponent;
    mRootObject = item;
    mComponent = component;
    setContent(url, component, item);
    delete oldRoot;
    delete oldComponent;
}
