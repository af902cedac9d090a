#pragma once

#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QLayout>

class QWidgetItem;

// Places a value display and a units display as one pair on a common baseline.
class cTwinTextLayout : public QLayout
{
    Q_OBJECT
public:
    explicit cTwinTextLayout(QWidget* parent);
    // Deletes the items, not their widgets.
    ~cTwinTextLayout() override;

    void SetDisplays(QWidget* value, QWidget* units, cUIUtility::eAlignment alignment);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private slots:
    // The global font size changed: the pair is laid out again where it is.
    void FontSizeAdjusterChanged();

private:
    QWidget* mValueWidget = nullptr;
    QWidget* mUnitsWidget = nullptr;
    QWidgetItem* mValueItem = nullptr;
    QWidgetItem* mUnitsItem = nullptr;
    cUIUtility::eAlignment mAlignment = cUIUtility::CENTRED;
};
