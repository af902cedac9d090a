#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/DragAndDropListboxWidget.h"

namespace
{
const QSize kListSize(220, 240);

cDragAndDropListboxWidget* MakeList(int dropMode, int indicator)
{
    cDragAndDropListboxWidget* list = new cDragAndDropListboxWidget(1, nullptr);
    QStringList texts;
    for (int i = 1; i <= 8; ++i)
        texts << QStringLiteral("Input %1").arg(i);
    list->AddTextItems(texts);
    list->SetSelectedIndex(0);
    list->mDropMode = dropMode;
    list->SetDropIndicatorIndex(indicator);
    return list;
}
} // namespace

// Lists at scale 1 while a row from another list is held over them.
cGalleryPage* MakeDragAndDropListboxGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("DragAndDropListbox"));
    page->AddState(QStringLiteral("Insertion bar above row 3"), MakeList(0, 2), kListSize);
    page->AddState(QStringLiteral("Overwriting row 2"), MakeList(1, 1), kListSize);
    return page;
}
