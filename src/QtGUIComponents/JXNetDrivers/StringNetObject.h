#pragma once

#include "JXNet/Core/NetObjct.h"

#include <QMutex>
#include <QObject>
#include <QString>

// One text parameter (4096: Latin-1 bytes and a zero byte) between the net-object model and
// Qt: a channel or scene name that an item shows and edits. Received texts leave through
// StringChanged; own changes go to the subscribers and are not signalled back.
class cStringNetObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    explicit cStringNetObject(const char* name);
    ~cStringNetObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // GUI thread: stores a changed text and queues it for every subscriber.
    void SetValue(const QString& text);
    QString GetValue() const;

signals:
    void StringChanged(QString String);

private:
    static void FillMessage(cJXNetMessage& message, const QString& text);

    // Written by the GUI thread (SetValue) and the dispatch thread (received texts).
    mutable QMutex mMutex;
    QString mString;
};
