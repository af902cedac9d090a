#pragma once

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/qml/QQmlObjectListModelBase.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>
#include <QSet>
#include <QVariant>
#include <QVector>

// A QML list model of items of one QObject class T. Every property of T is a role (257 on,
// in T's property order; 256 "qtObject" is the item itself), and a property's notify signal
// refreshes exactly that row and role. An item without a parent becomes the model's child
// and is deleted later once removed; an item with a parent of its own is never deleted here.
// Role numbers depend only on T (and on the display role name), so a temporary model of T
// answers roleForName for every other model of T.
template <typename T> class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject* parent = nullptr, const QByteArray& displayRole = QByteArray(),
                                 const QByteArray& uidRole = QByteArray())
        : QQmlObjectListModelBase(parent)
        , cachedCount(0)
        , uidRoleName(uidRole)
        , displayRoleName(displayRole)
        , itemMetaObject(T::staticMetaObject)
    {
        changeHandler = metaObject()->method(metaObject()->indexOfMethod(HandlerSignature()));
        if (!displayRoleName.isEmpty())
            roles.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
        roles.insert(Qt::UserRole, QByteArrayLiteral("qtObject"));
        for (int i = 0; i < itemMetaObject.propertyCount(); ++i)
        {
            // A reserved name still uses up its number, so later roles keep theirs.
            const int role = Qt::UserRole + 1 + i;
            const QMetaProperty property = itemMetaObject.property(i);
            const QByteArray name(property.name());
            if (ReservedRoleNames().contains(name))
            {
                qWarning() << "Can't have" << name << "as a role name in" << ModelClassText().constData();
                continue;
            }
            roles.insert(role, name);
            // Several properties on one signal: the later one wins the signal.
            if (property.hasNotifySignal())
                signalToRole.insert(property.notifySignalIndex(), role);
        }
    }
    ~QQmlObjectListModel() override = default;

    // QAbstractItemModel

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        Q_UNUSED(parent)
        return items.count();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        T* item = itemAt(index.row());
        const QByteArray& name = RoleName(role);
        if (item == nullptr || name.isEmpty())
            return QVariant();
        if (role == Qt::UserRole)
            return QVariant::fromValue(static_cast<QObject*>(item));
        return item->property(name.constData());
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        T* item = itemAt(index.row());
        const QByteArray& name = RoleName(role);
        if (item == nullptr || role == Qt::UserRole || name.isEmpty())
            return false;
        return item->setProperty(name.constData(), value);
    }
    QHash<int, QByteArray> roleNames() const override { return roles; }

    // The slots, in the base's order

    int size() const override { return cachedCount; }
    int count() const override { return cachedCount; }
    bool isEmpty() const override { return items.isEmpty(); }
    bool contains(QObject* item) const override { return items.contains(qobject_cast<T*>(item)); }
    int indexOf(QObject* item) const override { return items.indexOf(qobject_cast<T*>(item)); }
    int roleForName(const QByteArray& name) const override { return roles.key(name, -1); }
    void clear() override
    {
        if (items.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, items.count() - 1);
        for (T* item : qAsConst(items))
            detachItem(item);
        items.clear();
        endRemoveRows();
        refreshCount();
    }
    void append(QObject* item) override { append(qobject_cast<T*>(item)); }
    void prepend(QObject* item) override { InsertRow(0, qobject_cast<T*>(item)); }
    void insert(int idx, QObject* item) override { insert(idx, qobject_cast<T*>(item)); }
    void move(int idx, int pos) override
    {
        if (idx == pos)
            return;
        // Qt's rule: pos is the row the item goes before, counted before the move.
        if (idx < 0 || idx >= items.count() || pos < 0 || pos > items.count())
        {
            LogWarning(JX_HERE, "Move of row %d to position %d refused: %s has %d rows", idx, pos,
                       ModelClassText().constData(), items.count());
            return;
        }
        // Qt refuses a move that leaves the order as it is (pos == idx + 1).
        if (!beginMoveRows(QModelIndex(), idx, idx, QModelIndex(), pos))
            return;
        items.move(idx, idx < pos ? pos - 1 : pos);
        endMoveRows();
    }
    void remove(QObject* item) override
    {
        T* typed = qobject_cast<T*>(item);
        if (typed != nullptr)
            remove(items.indexOf(typed));
    }
    void remove(int idx) override
    {
        if (idx < 0 || idx >= items.count())
            return;
        beginRemoveRows(QModelIndex(), idx, idx);
        T* item = items.takeAt(idx);
        detachItem(item);
        endRemoveRows();
        refreshCount();
    }
    QObject* get(int idx) const override { return itemAt(idx); }
    QObject* get(const QString& uid) const override
    {
        return uidIndex.isEmpty() ? nullptr : uidIndex.value(uid, nullptr);
    }
    // Null on an empty model: QML may ask before it checks isEmpty().
    QObject* getFirst() const override { return items.isEmpty() ? nullptr : items.first(); }
    QObject* getLast() const override { return items.isEmpty() ? nullptr : items.last(); }
    QVariantList toVarArray() const override
    {
        RegisterItemPointerType();
        QVariantList list;
        list.reserve(items.count());
        for (T* item : items)
            list.append(QVariant::fromValue(item));
        return list;
    }

    // Typed forms for the back-ends

    void append(T* item) { InsertRow(items.count(), item); }
    // Entries already listed, or repeated in the list, are left out; a null entry becomes an
    // empty row.
    void append(const QList<T*>& newItems)
    {
        QList<T*> accepted;
        accepted.reserve(newItems.count());
        for (T* item : newItems)
            if (item == nullptr || (!items.contains(item) && !accepted.contains(item)))
                accepted.append(item);
        if (accepted.isEmpty())
            return;
        const int first = items.count();
        beginInsertRows(QModelIndex(), first, first + accepted.count() - 1);
        items.reserve(first + accepted.count());
        items.append(accepted);
        for (T* item : qAsConst(accepted))
            attachItem(item);
        endInsertRows();
        refreshCount();
    }
    void insert(int idx, T* item)
    {
        if (item == nullptr)
            return;
        if (idx < 0 || idx > items.count())
        {
            LogWarning(JX_HERE, "Insert at row %d refused: %s has %d rows", idx, ModelClassText().constData(),
                       items.count());
            return;
        }
        InsertRow(idx, item);
    }
    T* itemAt(int idx) const { return idx >= 0 && idx < items.count() ? items.at(idx) : nullptr; }

protected:
    void onItemPropertyChanged() override
    {
        T* item = qobject_cast<T*>(sender());
        const int row = items.indexOf(item);
        const int role = signalToRole.value(senderSignalIndex(), -1);
        const QByteArray& name = RoleName(role);
        if (row >= 0 && role >= 0)
        {
            QVector<int> changed{role};
            if (name == displayRoleName)
                changed.append(Qt::DisplayRole);
            const QModelIndex at = index(row, 0);
            emit dataChanged(at, at, changed);
        }
        if (!uidRoleName.isEmpty() && !name.isEmpty() && name == uidRoleName)
            FileUnderKey(item);
    }

    void attachItem(T* item)
    {
        if (item == nullptr)
            return;
        if (item->parent() == nullptr)
            item->setParent(this);
        const QMetaObject* itemMeta = item->metaObject();
        for (auto it = signalToRole.constBegin(); it != signalToRole.constEnd(); ++it)
            connect(item, itemMeta->method(it.key()), this, changeHandler, Qt::UniqueConnection);
        if (!uidRoleName.isEmpty())
            FileUnderKey(item);
    }
    void detachItem(T* item)
    {
        if (item == nullptr)
            return;
        disconnect(this, nullptr, item, nullptr);
        disconnect(item, nullptr, this, nullptr);
        if (!uidRoleName.isEmpty())
            Unfile(item);
        if (item->parent() == this)
            item->deleteLater();
    }

private:
    // Every edit ends here, after Qt's end-of-change notification: views hear of the rows
    // first and of the count after.
    void refreshCount()
    {
        if (cachedCount == items.count())
            return;
        cachedCount = items.count();
        emit countChanged();
    }
    void InsertRow(int row, T* item)
    {
        // One row per item: removing a row must never delete an item another row holds.
        if (item == nullptr || items.contains(item))
            return;
        beginInsertRows(QModelIndex(), row, row);
        items.insert(row, item);
        attachItem(item);
        endInsertRows();
        refreshCount();
    }
    const QByteArray& RoleName(int role) const
    {
        if (role == Qt::DisplayRole)
            return displayRoleName;
        const auto it = roles.constFind(role);
        return it != roles.constEnd() ? it.value() : EmptyName();
    }
    void Unfile(T* item)
    {
        const QString key = uidIndex.key(item, EmptyText());
        if (!key.isEmpty())
            uidIndex.remove(key);
    }
    void FileUnderKey(T* item)
    {
        Unfile(item);
        const QString key = item->property(uidRoleName.constData()).toString();
        if (!key.isEmpty())
            uidIndex.insert(key, item);
    }

    // Per item class, built on first use and kept for the life of the program.
    static const QSet<QByteArray>& ReservedRoleNames()
    {
        static const QSet<QByteArray> names{QByteArrayLiteral("id"), QByteArrayLiteral("index"),
                                            QByteArrayLiteral("class"), QByteArrayLiteral("model"),
                                            QByteArrayLiteral("modelData")};
        return names;
    }
    static const char* HandlerSignature() { return "onItemPropertyChanged()"; }
    static const QByteArray& ModelClassText()
    {
        static const QByteArray text =
            QByteArrayLiteral("QQmlObjectListModel<") + T::staticMetaObject.className() + '>';
        return text;
    }
    static const QByteArray& EmptyName()
    {
        static const QByteArray empty;
        return empty;
    }
    static const QString& EmptyText()
    {
        static const QString empty;
        return empty;
    }
    // Variants carry the item as T*, under the name "<class>*".
    static void RegisterItemPointerType()
    {
        static const int id = qMetaTypeId<T*>();
        Q_UNUSED(id)
    }

    int cachedCount;
    QByteArray uidRoleName;
    QByteArray displayRoleName;
    QMetaObject itemMetaObject;
    QMetaMethod changeHandler;
    QHash<int, QByteArray> roles;
    QHash<int, int> signalToRole;
    QList<T*> items;
    QHash<QString, T*> uidIndex;
};
