#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QWidget>

class QGridLayout;

// One page of the widget gallery: named states of one widget, each in a cell under its
// caption, on a light grey ground.
class cGalleryPage : public QWidget
{
public:
    explicit cGalleryPage(const QString& name);

    // Places widget (size size) in the next cell under the caption name.
    void AddState(const QString& name, QWidget* widget, QSize size);
    // The widget shown for a state; null for an unknown name.
    QWidget* StateWidget(const QString& name) const;
    QStringList StateNames() const { return mOrder; }

private:
    QGridLayout* mGrid;
    QMap<QString, QWidget*> mStates;
    QStringList mOrder;
};

// A page of the gallery: its name (also the PNG's file name) and how it is made.
struct sGalleryPageMaker
{
    QString mName;
    cGalleryPage* (*mMake)();
};

// Every page, in the order the gallery shows them. Each widget's page comes from its own file.
QList<sGalleryPageMaker> GalleryPages();

cGalleryPage* MakeFaderGalleryPage();
cGalleryPage* MakeColouredWidgetGalleryPage();
cGalleryPage* MakeLayeredWidgetLayoutGalleryPage();
cGalleryPage* MakeListboxGalleryPage();
cGalleryPage* MakeListSelectionGalleryPage();
cGalleryPage* MakeScrollAreaGalleryPage();
cGalleryPage* MakeFlickableScrollAreaGalleryPage();
cGalleryPage* MakeDragAndDropGalleryPage();
cGalleryPage* MakeDragAndDropListboxGalleryPage();
cGalleryPage* MakeFlickablePagerGalleryPage();
cGalleryPage* MakeImageGalleryPage();
cGalleryPage* MakeLEDGalleryPage();
cGalleryPage* MakeComboBoxGalleryPage();
cGalleryPage* MakeLabeledComponentGalleryPage();
cGalleryPage* MakeCalendarGalleryPage();
cGalleryPage* MakeSwitchGalleryPage();
cGalleryPage* MakeInfiniteRotaryGalleryPage();
cGalleryPage* MakeRotaryGalleryPage();
cGalleryPage* MakeHistogramGalleryPage();
cGalleryPage* MakeBarMeterGalleryPage();
cGalleryPage* MakeValueHoverGalleryPage();
cGalleryPage* MakeTextDisplayGalleryPage();
cGalleryPage* MakeValueWidgetGalleryPage();

// List boxes need the font table and pictures: installs the gallery's own at scale 1 unless
// there are some already.
void PrepareListboxGallery();
