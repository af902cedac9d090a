#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

// One label of the EQ graph's scales, placed by the back end.
class cPEQScaleText : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString scaleText READ scaleText NOTIFY scaleTextChanged)
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)

public:
    cPEQScaleText(const QString& text, const QPointF& position, QObject* parent = nullptr)
        : QObject(parent), mScaleText(text), mPosition(position)
    {
    }

    QString scaleText() const { return mScaleText; }
    QPointF position() const { return mPosition; }

signals:
    void scaleTextChanged();
    void positionChanged();

private:
    QString mScaleText;
    QPointF mPosition;
};
