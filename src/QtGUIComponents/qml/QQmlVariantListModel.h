#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QVariantList>

// A QML list model of plain values: one role, "qtVariant", holding the entry itself. Used
// for lists of texts that QML only shows.
class QQmlVariantListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit QQmlVariantListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    int count() const { return mItems.count(); }
    int size() const { return mItems.count(); }
    bool isEmpty() const { return mItems.isEmpty(); }
    // An invalid variant for an index outside the list.
    QVariant get(int idx) const;
    void append(const QVariant& item);
    void clear();
    QVariantList list() const { return mItems; }

signals:
    void countChanged();

private:
    QVariantList mItems;
};
