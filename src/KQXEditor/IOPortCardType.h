#pragma once

#include <QObject>
#include <QString>

// One kind of I/O port option card, as QML lists it; the ident is the card's 8-bit code.
class cIOPortCardType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int ident READ ident CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    cIOPortCardType(int ident, const QString& name, QObject* parent) : QObject(parent), mIdent(ident), mName(name) {}

    int ident() const { return mIdent; }
    QString name() const { return mName; }

private:
    int mIdent;
    QString mName;
};
