#include "GalleryPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int kColumns = 6;
} // namespace

cGalleryPage::cGalleryPage(const QString& name) : QWidget(nullptr), mGrid(new QGridLayout(this))
{
    setObjectName(name);
    setWindowTitle(name);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(236, 236, 236));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    mGrid->setContentsMargins(16, 16, 16, 16);
    mGrid->setHorizontalSpacing(24);
    mGrid->setVerticalSpacing(16);
    mGrid->setSizeConstraint(QLayout::SetFixedSize);
}

void cGalleryPage::AddState(const QString& name, QWidget* widget, QSize size)
{
    QWidget* cell = new QWidget(this);
    QVBoxLayout* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* caption = new QLabel(name, cell);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    column->addWidget(caption);
    // The state widget keeps exactly its size: it sits in a holder the grid cannot stretch.
    QWidget* holder = new QWidget(cell);
    holder->setFixedSize(size);
    widget->setParent(holder);
    widget->setGeometry(0, 0, size.width(), size.height());
    column->addWidget(holder, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    const int index = mOrder.size();
    mGrid->addWidget(cell, index / kColumns, index % kColumns, Qt::AlignLeft | Qt::AlignTop);
    mStates.insert(name, widget);
    mOrder.append(name);
}

QWidget* cGalleryPage::StateWidget(const QString& name) const
{
    return mStates.value(name, nullptr);
}

QList<sGalleryPageMaker> GalleryPages()
{
    return {
        {QStringLiteral("Fader"), &MakeFaderGalleryPage},
        {QStringLiteral("ColouredWidget"), &MakeColouredWidgetGalleryPage},
        {QStringLiteral("LayeredWidgetLayout"), &MakeLayeredWidgetLayoutGalleryPage},
        {QStringLiteral("Listbox"), &MakeListboxGalleryPage},
        {QStringLiteral("ListSelection"), &MakeListSelectionGalleryPage},
        {QStringLiteral("ScrollArea"), &MakeScrollAreaGalleryPage},
        {QStringLiteral("FlickableScrollArea"), &MakeFlickableScrollAreaGalleryPage},
        {QStringLiteral("DragAndDrop"), &MakeDragAndDropGalleryPage},
        {QStringLiteral("DragAndDropListbox"), &MakeDragAndDropListboxGalleryPage},
        {QStringLiteral("FlickablePager"), &MakeFlickablePagerGalleryPage},
        {QStringLiteral("Image"), &MakeImageGalleryPage},
        {QStringLiteral("LED"), &MakeLEDGalleryPage},
        {QStringLiteral("ComboBox"), &MakeComboBoxGalleryPage},
        {QStringLiteral("LabeledComponent"), &MakeLabeledComponentGalleryPage},
        {QStringLiteral("Calendar"), &MakeCalendarGalleryPage},
        {QStringLiteral("Switch"), &MakeSwitchGalleryPage},
        {QStringLiteral("InfiniteRotary"), &MakeInfiniteRotaryGalleryPage},
        {QStringLiteral("Rotary"), &MakeRotaryGalleryPage},
        {QStringLiteral("Histogram"), &MakeHistogramGalleryPage},
        {QStringLiteral("BarMeter"), &MakeBarMeterGalleryPage},
        {QStringLiteral("ValueHover"), &MakeValueHoverGalleryPage},
        {QStringLiteral("TextDisplay"), &MakeTextDisplayGalleryPage},
        {QStringLiteral("ValueWidget"), &MakeValueWidgetGalleryPage},
    };
}
