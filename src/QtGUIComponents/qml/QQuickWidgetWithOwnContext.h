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
    explicit cQQuickWidgetWithOwnContext(QWidget* parent = nullptr);
    ~cQQuickWidgetWithOwnContext() override;

    QQmlContext* GetOwnContext() const { return mOwnContext; }
    void setContextProperty(const QString& name, QObject* value);
    void setContextProperty(const QString& name, const QVariant& value);

    QUrl GetSource() const { return mSource; }
    QObject* GetRootObject() const { return mRootObject; }

    // The engine every view shares; created on first use.
    static QQmlEngine* SharedEngine();
    // Views must be gone before the engine is.
    static void DeleteSharedEngine();

public slots:
    // Creates the page in the own context; QML errors are reported, the view stays empty.
    void setSource(const QUrl& url);

private:
    QQmlContext* mOwnContext;
    QPointer<QObject> mRootObject;
    QQmlComponent* mComponent = nullptr;
    QUrl mSource;
};
