#pragma once

#include <QPointer>
#include <QQuickWidget>
#include <QUrl>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

// A QML view on the program's shared QML engine with a context of its own, so context
// properties set here are seen by this page only.
class cQQuickWidgetWithOwnContext : public QQuickWidget
{
    Q_OBJECT
public:
    // A new context under the engine's root context, owned by the widget; touches accepted.
    explicit cQQuickWidgetWithOwnContext(QWidget* parent = nullptr);
    // Shows its page in a context owned elsewhere.
    cQQuickWidgetWithOwnContext(QQmlContext* context, QWidget* parent);
    ~cQQuickWidgetWithOwnContext() override;

    QQmlContext* GetOwnContext() const { return mContext; }
    void setContextProperty(const QString& name, QObject* value);
    void setContextProperty(const QString& name, const QVariant& value);

    QUrl GetSource() const { return mSource; }
    QObject* GetRootObject() const { return mRootObject; }

    // The engine every view shares (the engine manager's).
    static QQmlEngine* SharedEngine();
    // Views must be gone before the engine is.
    static void DeleteSharedEngine();

public slots:
    // Creates the page in the own context; QML errors are reported, the view stays empty.
    void setSource(const QUrl& Url);

private:
    QQmlContext* mContext;
    QPointer<QObject> mRootObject;
    QQmlComponent* mComponent = nullptr;
    QUrl mSource;
};
