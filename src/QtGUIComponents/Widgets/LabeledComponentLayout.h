#pragma once

#include <QLayout>

// Stacks a label and a component vertically, each centred horizontally; spacing() is the
// gap between them. Nothing is ever shrunk: what is larger than the area overflows to the
// right and downwards. Label position 0 puts the label above, 1 below. Index 0 is the label
// item, 1 the component item; adding an item replaces the component.
class cLabeledComponentLayout : public QLayout
{
    Q_OBJECT
public:
    cLabeledComponentLayout(int spacing, int labelPosition, QWidget* parent);
    // Deletes the items, not their widgets.
    ~cLabeledComponentLayout() override;

    void SetLabel(QWidget* label);
    void SetComponent(QWidget* component);
    int GetLabelPosition() const { return mLabelPosition; }

    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;

private:
    void ForgetWhenDestroyed(QWidget* widget);

    int mLabelPosition;
    QLayoutItem* mLabelItem = nullptr;
    QLayoutItem* mComponentItem = nullptr;
};
