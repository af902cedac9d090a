#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/TouchScreen/UIManagers/QMLEngineManager.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

QQmlEngine* cQQuickWidgetWithOwnContext::SharedEngine()
{
    // The scale the QML pages read is the widget library's.
    cQMLEngineManager::SetScalingFactorSources(&GetScreenScalingFactor, &GetFontScalingFactor);
    return cQMLEngineManager::GetEngine();
}

void cQQuickWidgetWithOwnContext::DeleteSharedEngine()
{
    cQMLEngineManager::Delete();
}

cQQuickWidgetWithOwnContext::cQQuickWidgetWithOwnContext(QWidget* parent)
    : QQuickWidget(SharedEngine(), parent)
    , mContext(new QQmlContext(rootContext(), this))
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

cQQuickWidgetWithOwnContext::cQQuickWidgetWithOwnContext(QQmlContext* context, QWidget* parent)
    : QQuickWidget(SharedEngine(), parent)
    , mContext(context)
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
    mContext->setContextProperty(name, value);
}

void cQQuickWidgetWithOwnContext::setContextProperty(const QString& name, const QVariant& value)
{
    mContext->setContextProperty(name, value);
}

void cQQuickWidgetWithOwnContext::setSource(const QUrl& Url)
{
    mSource = Url;
    // The view keeps a pointer to the component it shows, so the component lives with the view.
    QQmlComponent* component = new QQmlComponent(engine(), Url, QQmlComponent::PreferSynchronous, this);
    if (!component->isReady())
    {
        const QString errors = component->errorString();
        qCritical("%s", qPrintable(errors));
        LogError(JX_HERE, "QML error in %s: %s", qPrintable(Url.toString()), qPrintable(errors.trimmed()));
        delete component;
        return;
    }
    QObject* created = component->create(mContext);
    QQuickItem* item = qobject_cast<QQuickItem*>(created);
    if (item == nullptr)
    {
        // A page that is no item cannot be shown; one that failed to create reports why.
        if (created != nullptr)
            LogError(JX_HERE, "QML root of %s is not an item", qPrintable(Url.toString()));
        else
            LogError(JX_HERE, "QML error in %s: %s", qPrintable(Url.toString()),
                     qPrintable(component->errorString().trimmed()));
        delete created;
        delete component;
        return;
    }
    item->setParent(this);
    QObject* oldRoot = mRootObject;
    QQmlComponent* oldComponent = mComponent;
    mRootObject = item;
    mComponent = component;
    setContent(Url, component, item);
    delete oldRoot;
    delete oldComponent;
}
