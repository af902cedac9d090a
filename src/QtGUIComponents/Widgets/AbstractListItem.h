#pragma once

#include <QObject>
#include <QString>

class QPainter;
class QRect;

// One row of a list box. The list holds pointers to items, asks them for their text and to
// paint their rows, and offers them each press inside their row. Items that show more than a
// text (icons, several texts, state words) paint their rows themselves.
class cAbstractListItem : public QObject
{
    Q_OBJECT
public:
    explicit cAbstractListItem(QObject* parent);
    ~cAbstractListItem() override = default;

    // The item's text: painted on plain rows, searched and reported by the list.
    virtual QString GetDescription() const = 0;
    // Paints the row's content into rect; the painter already carries the row's font and pen.
    // The default draws the description centred.
    virtual void Paint(QPainter* painter, const QRect& rect);
    // A press on this row, x from the left edge of the list's inner box. True consumes the
    // press: the list then neither highlights the row nor asks for the connection.
    virtual bool Clicked(int x);

    bool HasNoBackground() const { return mNoBackground; }

signals:
    void DescriptionChanged();
    void NeedsRepaint();

protected:
    // While set, the list draws no background under this item's row.
    bool mNoBackground;
};
