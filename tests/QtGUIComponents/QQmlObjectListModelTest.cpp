#include "QtGUIComponents/qml/QQmlObjectListModel.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

// Item classes are named for this file: tests link into one program.
// objectName 257, then name 258 (notify), plain 259 (no notify), first 260 and second 261
// (one shared notify signal).
class cListTestItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int plain MEMBER mPlain)
    Q_PROPERTY(int first READ first WRITE setFirst NOTIFY pairChanged)
    Q_PROPERTY(int second READ second WRITE setSecond NOTIFY pairChanged)
public:
    explicit cListTestItem(const QString& name = QString(), QObject* parent = nullptr) : QObject(parent), mName(name) {}

    QString name() const { return mName; }
    void setName(const QString& name)
    {
        mName = name;
        emit nameChanged();
    }
    int first() const { return mFirst; }
    void setFirst(int value)
    {
        mFirst = value;
        emit pairChanged();
    }
    int second() const { return mSecond; }
    void setSecond(int value)
    {
        mSecond = value;
        emit pairChanged();
    }

signals:
    void nameChanged();
    void pairChanged();

private:
    QString mName;
    int mPlain = 0;
    int mFirst = 0;
    int mSecond = 0;
};

// A property named like a QML keyword between two ordinary ones.
class cListTestKeywordItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label MEMBER mLabel)
    Q_PROPERTY(int index MEMBER mIndex)
    Q_PROPERTY(bool after MEMBER mAfter)

private:
    QString mLabel;
    int mIndex = 0;
    bool mAfter = false;
};

class cListTestOtherItem : public QObject
{
    Q_OBJECT
};

namespace
{
using cListTestModel = QQmlObjectListModel<cListTestItem>;

// Collects Qt's warnings while it lives.
class cQtWarnings
{
public:
    cQtWarnings() { sPrevious = qInstallMessageHandler(&cQtWarnings::Handle); }
    ~cQtWarnings() { qInstallMessageHandler(sPrevious); }
    static QStringList sTexts;

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            sTexts << text;
    }
    static QtMessageHandler sPrevious;
};
QStringList cQtWarnings::sTexts;
QtMessageHandler cQtWarnings::sPrevious = nullptr;

QStringList Names(const cListTestModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.itemAt(row)->name();
    return names;
}

// Every signal that tells a view about rows or the count, in the order they came.
class cModelEvents
{
public:
    explicit cModelEvents(QQmlObjectListModelBase& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &mContext, [this, &model](const QModelIndex&, int first, int last) {
            mEvents << QString("inserted %1-%2 count %3 rows %4").arg(first).arg(last).arg(model.count()).arg(model.rowCount());
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &mContext, [this](const QModelIndex&, int first, int last) {
            mEvents << QString("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &mContext,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                             mEvents << QString("moved %1-%2 to %3").arg(first).arg(last).arg(to);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &mContext,
                         [this](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles) {
                             QStringList list;
                             for (int role : roles)
                                 list << QString::number(role);
                             mEvents << QString("changed %1-%2 [%3]").arg(from.row()).arg(to.row()).arg(list.join(','));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &mContext, [this] { mEvents << "reset"; });
        QObject::connect(&model, &QQmlObjectListModelBase::countChanged, &mContext,
                         [this, &model] { mEvents << QString("count %1").arg(model.count()); });
    }
    QStringList Take()
    {
        QStringList events = mEvents;
        mEvents.clear();
        return events;
    }

private:
    QObject mContext;
    QStringList mEvents;
};
} // namespace

TEST(QQmlObjectListModel, RolesAreTheItemClassPropertiesAfterTheItselfRole)
{
    cListTestModel model;
    const QHash<int, QByteArray> expected{{256, "qtObject"}, {257, "objectName"}, {258, "name"},
                                          {259, "plain"},    {260, "first"},      {261, "second"}};
    EXPECT_EQ(expected, model.roleNames());
    EXPECT_EQ(258, model.roleForName("name"));
    EXPECT_EQ(-1, model.roleForName("display"));
    EXPECT_EQ(-1, model.roleForName("nothing"));

    auto* item = new cListTestItem("a");
    item->setObjectName("objA");
    model.append(item);
    const QModelIndex row = model.index(0, 0);
    EXPECT_FALSE(model.data(row, Qt::DisplayRole).isValid());
    EXPECT_EQ(QMetaType::QObjectStar, model.data(row, 256).userType());
    EXPECT_EQ(item, model.data(row, 256).value<QObject*>());
    EXPECT_EQ("objA", model.data(row, 257).toString());
    EXPECT_EQ("a", model.data(row, 258).toString());
    EXPECT_FALSE(model.data(row, 300).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), 258).isValid());

    // A second model of the same class numbers its roles the same.
    EXPECT_EQ(model.roleNames(), cListTestModel().roleNames());
}

TEST(QQmlObjectListModel, DisplayRoleReadsWritesAndRefreshesTheNamedProperty)
{
    cListTestModel model(nullptr, "name");
    EXPECT_EQ(0, model.roleForName("display"));
    auto* item = new cListTestItem("a");
    model.append(item);
    EXPECT_EQ("a", model.data(model.index(0, 0), Qt::DisplayRole).toString());
    EXPECT_TRUE(model.setData(model.index(0, 0), "b", Qt::DisplayRole));
    EXPECT_EQ("b", item->name());

    cModelEvents events(model);
    item->setName("c");
    EXPECT_EQ(QStringList{"changed 0-0 [258,0]"}, events.Take());
}

TEST(QQmlObjectListModel, ReservedPropertyNameGetsNoRoleButKeepsItsNumber)
{
    cQtWarnings::sTexts.clear();
    QHash<int, QByteArray> roles;
    {
        cQtWarnings warnings;
        roles = QQmlObjectListModel<cListTestKeywordItem>().roleNames();
    }
    EXPECT_EQ((QHash<int, QByteArray>{{256, "qtObject"}, {257, "objectName"}, {258, "label"}, {260, "after"}}), roles);
    EXPECT_EQ(QStringList{"Can't have \"index\" as a role name in QQmlObjectListModel<cListTestKeywordItem>"},
              cQtWarnings::sTexts);
}

TEST(QQmlObjectListModel, NotifySignalsRefreshTheirRowAndRole)
{
    cListTestModel model;
    auto* a = new cListTestItem("a");
    auto* b = new cListTestItem("b");
    model.append(a);
    model.append(b);
    cModelEvents events(model);

    b->setName("B");
    EXPECT_EQ(QStringList{"changed 1-1 [258]"}, events.Take());
    // One signal for two properties refreshes the later one only.
    a->setFirst(3);
    b->setSecond(4);
    EXPECT_EQ((QStringList{"changed 0-0 [261]", "changed 1-1 [261]"}), events.Take());
    // No notify signal, nothing to tell.
    b->setProperty("plain", 5);
    EXPECT_TRUE(events.Take().isEmpty());
    EXPECT_EQ(5, model.data(model.index(1, 0), 259).toInt());
    // setData goes through the property; its own notify reports it.
    EXPECT_TRUE(model.setData(model.index(0, 0), "x", 258));
    EXPECT_EQ(QStringList{"changed 0-0 [258]"}, events.Take());

    // A removed item is no longer heard.
    auto* c = new cListTestItem("c", &model);
    model.append(c);
    model.remove(c);
    events.Take();
    c->setName("C");
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST(QQmlObjectListModel, SetDataRefusesTheItselfRoleAndRowsOutsideTheList)
{
    cListTestModel model;
    model.append(new cListTestItem("a"));
    EXPECT_FALSE(model.setData(model.index(0, 0), QVariant::fromValue<QObject*>(&model), 256));
    EXPECT_FALSE(model.setData(model.index(0, 0), "x", Qt::DisplayRole));
    EXPECT_FALSE(model.setData(model.index(0, 0), "x", 300));
    EXPECT_FALSE(model.setData(model.index(1, 0), "x", 258));
    EXPECT_FALSE(model.setData(QModelIndex(), "x", 258));
    EXPECT_EQ(QStringList{"a"}, Names(model));
}

TEST(QQmlObjectListModel, RowsAreAnnouncedBeforeTheCount)
{
    cListTestModel model;
    cModelEvents events(model);
    model.append(new cListTestItem("b"));
    model.prepend(static_cast<QObject*>(new cListTestItem("a")));
    model.insert(2, new cListTestItem("d"));
    model.insert(2, static_cast<QObject*>(new cListTestItem("c")));
    // Inside rowsInserted count() still tells the number views last heard of.
    EXPECT_EQ((QStringList{"inserted 0-0 count 0 rows 1", "count 1", "inserted 0-0 count 1 rows 2", "count 2",
                           "inserted 2-2 count 2 rows 3", "count 3", "inserted 2-2 count 3 rows 4", "count 4"}),
              events.Take());
    EXPECT_EQ((QStringList{"a", "b", "c", "d"}), Names(model));
    EXPECT_EQ(4, model.size());
    EXPECT_EQ(4, model.property("count").toInt());

    QList<cListTestItem*> more{new cListTestItem("e"), nullptr, new cListTestItem("f")};
    model.append(more);
    EXPECT_EQ((QStringList{"inserted 4-6 count 4 rows 7", "count 7"}), events.Take());
    EXPECT_EQ(nullptr, model.itemAt(5));
    EXPECT_FALSE(model.data(model.index(5, 0), 256).isValid());
    EXPECT_EQ(&model, more.at(2)->parent());
    model.append(QList<cListTestItem*>());
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST(QQmlObjectListModel, RefusedAdditionsLeaveNoRowAndEmitNothing)
{
    cLogCapture log;
    cListTestModel model;
    auto* a = new cListTestItem("a");
    model.append(a);
    cListTestOtherItem other;
    cModelEvents events(model);
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);

    model.append(static_cast<cListTestItem*>(nullptr));
    model.append(static_cast<QObject*>(nullptr));
    model.append(&other);
    model.prepend(&other);
    model.insert(0, &other);
    model.insert(0, static_cast<cListTestItem*>(nullptr));
    // An item is listed once, whichever way it comes again.
    model.append(a);
    model.prepend(static_cast<QObject*>(a));
    model.insert(1, a);
    model.append(QList<cListTestItem*>{a});
    EXPECT_TRUE(events.Take().isEmpty());
    EXPECT_EQ(0, aboutToInsert.count());
    EXPECT_EQ(1, model.count());
    EXPECT_EQ(nullptr, other.parent());
    EXPECT_TRUE(log.Reports().empty());

    // Out of 0..count an insert is refused, with a warning.
    for (int row : {-1, 2})
    {
        auto* b = new cListTestItem("b", &model);
        model.insert(row, b);
        EXPECT_EQ(1, log.Count("Insert at row " + std::to_string(row) + " refused", 1)) << row;
        EXPECT_EQ(-1, model.indexOf(b));
    }
    EXPECT_TRUE(events.Take().isEmpty());

    // A list that repeats an entry or holds a listed one adds each new item once.
    auto* c = new cListTestItem("c");
    model.append(QList<cListTestItem*>{c, a, c});
    EXPECT_EQ((QStringList{"a", "c"}), Names(model));
    EXPECT_EQ((QStringList{"inserted 1-1 count 1 rows 2", "count 2"}), events.Take());
}

TEST(QQmlObjectListModel, RemovalDeletesOnlyItemsTheModelOwns)
{
    QObject owner;
    auto* model = new cListTestModel;
    QPointer<cListTestItem> owned = new cListTestItem("owned");
    QPointer<cListTestItem> kept = new cListTestItem("kept", &owner);
    QPointer<cListTestItem> last = new cListTestItem("last");
    QPointer<cListTestItem> keptToo = new cListTestItem("keptToo", &owner);
    model->append(owned.data());
    model->append(kept.data());
    model->append(last.data());
    model->append(keptToo.data());
    EXPECT_EQ(model, owned->parent());
    EXPECT_EQ(&owner, kept->parent());

    cModelEvents events(*model);
    cListTestItem stranger("stranger");
    model->remove(&stranger);
    model->remove(-1);
    model->remove(4);
    EXPECT_TRUE(events.Take().isEmpty());

    model->remove(owned.data());
    model->remove(0);
    EXPECT_EQ((QStringList{"removed 0-0", "count 3", "removed 0-0", "count 2"}), events.Take());
    ASSERT_FALSE(owned.isNull()); // later, not at once: QML may still be reading it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owned.isNull());
    EXPECT_FALSE(kept.isNull());

    // The model's own items go with it; the others outlive it.
    delete model;
    EXPECT_TRUE(last.isNull());
    EXPECT_FALSE(keptToo.isNull());
}

TEST(QQmlObjectListModel, ClearRemovesEveryRowInOneStep)
{
    cListTestModel model;
    cModelEvents events(model);
    model.clear();
    EXPECT_TRUE(events.Take().isEmpty());

    QObject owner;
    QPointer<cListTestItem> a = new cListTestItem("a");
    QPointer<cListTestItem> b = new cListTestItem("b", &owner);
    model.append(QList<cListTestItem*>{a, b, new cListTestItem("c")});
    events.Take();
    model.clear();
    EXPECT_EQ((QStringList{"removed 0-2", "count 0"}), events.Take());
    EXPECT_TRUE(model.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    ASSERT_FALSE(b.isNull());
    b->setName("B");
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST(QQmlObjectListModel, MoveFollowsQtsRowMoveRule)
{
    struct sCase
    {
        int mIdx;
        int mPos;
        QStringList mOrder;
        QStringList mEvents;
    };
    const QStringList unchanged{"a", "b", "c"};
    const std::vector<sCase> cases{
        {0, 3, {"b", "c", "a"}, {"moved 0-0 to 3"}},
        {2, 0, {"c", "a", "b"}, {"moved 2-2 to 0"}},
        {0, 2, {"b", "a", "c"}, {"moved 0-0 to 2"}},
        {1, 1, unchanged, {}},
        {1, 2, unchanged, {}},
        // Outside the list: refused before Qt sees it.
        {-1, 0, unchanged, {}},
        {3, 0, unchanged, {}},
        {0, 4, unchanged, {}},
        {0, -1, unchanged, {}},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        cListTestModel model;
        model.append(QList<cListTestItem*>{new cListTestItem("a"), new cListTestItem("b"), new cListTestItem("c")});
        cModelEvents events(model);
        model.move(c.mIdx, c.mPos);
        EXPECT_EQ(c.mOrder, Names(model)) << c.mIdx << " to " << c.mPos;
        EXPECT_EQ(c.mEvents, events.Take()) << c.mIdx << " to " << c.mPos;
        const bool outside = c.mIdx < 0 || c.mIdx > 2 || c.mPos < 0 || c.mPos > 3;
        EXPECT_EQ(outside ? 1 : 0, log.Count("Move of row", 1)) << c.mIdx << " to " << c.mPos;
    }
}

TEST(QQmlObjectListModel, LookupsGiveNullOutsideTheList)
{
    cListTestModel model;
    EXPECT_EQ(nullptr, model.getFirst());
    EXPECT_EQ(nullptr, model.getLast());
    EXPECT_EQ(nullptr, model.get(0));
    EXPECT_TRUE(model.toVarArray().isEmpty());

    auto* a = new cListTestItem("a");
    auto* b = new cListTestItem("b");
    model.append(a);
    model.append(b);
    EXPECT_EQ(a, model.getFirst());
    EXPECT_EQ(b, model.getLast());
    EXPECT_EQ(b, model.get(1));
    EXPECT_EQ(nullptr, model.get(2));
    EXPECT_EQ(nullptr, model.get(-1));
    EXPECT_EQ(nullptr, model.itemAt(2));
    EXPECT_EQ(nullptr, model.itemAt(-1));
    EXPECT_EQ(nullptr, model.get(QString("a")));
    EXPECT_TRUE(model.contains(b));
    EXPECT_EQ(1, model.indexOf(b));
    cListTestItem stranger;
    EXPECT_FALSE(model.contains(&stranger));
    EXPECT_EQ(-1, model.indexOf(&stranger));
    EXPECT_EQ(-1, model.indexOf(nullptr));

    const QVariantList variants = model.toVarArray();
    ASSERT_EQ(2, variants.size());
    EXPECT_STREQ("cListTestItem*", variants.at(0).typeName());
    EXPECT_EQ(a, variants.at(0).value<cListTestItem*>());
    EXPECT_EQ(b, variants.at(1).value<cListTestItem*>());
}

TEST(QQmlObjectListModel, KeyRoleFilesItemsByTheirCurrentText)
{
    cListTestModel model(nullptr, QByteArray(), "name");
    auto* a = new cListTestItem("a");
    auto* b = new cListTestItem("b");
    model.append(a);
    model.append(b);
    EXPECT_EQ(a, model.get(QString("a")));
    b->setName("bb");
    EXPECT_EQ(nullptr, model.get(QString("b")));
    EXPECT_EQ(b, model.get(QString("bb")));
    model.remove(a);
    EXPECT_EQ(nullptr, model.get(QString("a")));
}

#include "QQmlObjectListModelTest.moc"
