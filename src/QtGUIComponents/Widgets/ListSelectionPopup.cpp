#include "QtGUIComponents/Widgets/ListSelectionPopup.h"

#include "QtGUIComponents/Widgets/ListSelectionWidgetParent.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StyledPanel.h"

namespace
{
int Scaled(double pixels)
{
    return static_cast<int>(pixels * GetScreenScalingFactor());
}

QString NameOrNull(const QObject* object)
{
    return object != nullptr ? object->objectName() : QStringLiteral("NULL");
}
} // namespace

cListSelectionPopup::cListSelectionPopup(cListSelectionWidgetParent* parent, QWidget* parentWidget,
                                         cListboxWidget* listbox)
    : QWidget(parentWidget)
    , mParent(parent)
    , mListbox(listbox)
    , mListWidth(Scaled(250))
{
    setObjectName(QStringLiteral("cListSelectionPopup - %1 - %2").arg(NameOrNull(parentWidget), NameOrNull(listbox)));
    hide();
    if (mListbox != nullptr)
        connect(mListbox, &cListboxWidget::ListModified, this, &cListSelectionPopup::ListModified);
    if (mParent != nullptr)
    {
        mParentWidth = mParent->GetWidth();
        mParentHeight = mParent->GetHeight();
    }
    mMaxHeight = mParentHeight * 5 / 6;
    const QSize minimum = minimumSizeHint();
    mRect = QRect(0, 0, minimum.width(), minimum.height());
    mPanel = new cStyledPanel(this);
    if (mListbox != nullptr)
    {
        mListbox->setParent(mPanel);
        connect(mListbox, &cListboxWidget::ItemClicked, this, &cListSelectionPopup::SelectionMade);
    }
}

QSize cListSelectionPopup::sizeHint() const
{
    return minimumSizeHint();
}

QSize cListSelectionPopup::minimumSizeHint() const
{
    const double scaling = GetScreenScalingFactor();
    return QSize(static_cast<int>(mListWidth + 10 * scaling), static_cast<int>(50 * scaling));
}

void cListSelectionPopup::ListModified()
{
    const int margin = Scaled(10);
    int width = mListWidth + margin;
    if (width % 2 != 0)
        ++width;
    int items = 1;
    int itemHeight = 0;
    if (mListbox != nullptr)
    {
        items = qMax(1, mListbox->GetItemCount());
        itemHeight = mListbox->GetItemHeight();
    }
    const int contentHeight = items * itemHeight + cListboxWidget::GetBoxInset() + margin;
    int height = qMin(contentHeight, mMaxHeight);
    if (height % 2 != 0)
        ++height;
    mRect = QRect((mParentWidth - width) / 2, (mParentHeight - height) / 2, width, height);
    if (mListbox != nullptr)
        mListbox->move(margin / 2, margin / 2);
    UpdatePanelGeometry();
}

void cListSelectionPopup::SetListWidth(int width)
{
    mListWidth = width;
    ListModified();
}

void cListSelectionPopup::UpdatePanelGeometry()
{
    const double scaling = GetScreenScalingFactor();
    mPanel->setFixedSize(mRect.size());
    mPanel->SetStyle(QStringLiteral("LIST_POPUP_PANEL"), true);
    if (mListbox != nullptr)
        mListbox->setFixedSize(static_cast<int>(mRect.width() - 10 * scaling),
                               static_cast<int>(mRect.height() - 10 * scaling));
}

void cListSelectionPopup::Open()
{
    // Adding it to the layer twice would leave a second backdrop that Close never removes.
    if (mParent == nullptr || mOpen)
        return;
    if (mGeometryPending)
    {
        mParentWidth = mParent->GetWidth();
        mParentHeight = mParent->GetHeight();
        mMaxHeight = mParentHeight * 5 / 6;
        UpdatePanelGeometry();
        ListModified();
        mGeometryPending = false;
    }
    if (mListbox != nullptr)
        mListbox->show();
    mParent->AddToLocalLayer(this, mRect, UI_LAYER_13, true);
    if (mListbox != nullptr)
        mListbox->PublicRequestConnection();
    mOpen = true;
    emit DisplayStateChanged(true);
}

void cListSelectionPopup::Close()
{
    if (mParent == nullptr)
        return;
    if (mListbox != nullptr)
    {
        mListbox->hide();
        mListbox->PublicRequestDisconnection();
    }
    mParent->RemoveFromLocalLayer(this);
    mOpen = false;
    emit DisplayStateChanged(false);
}

void cListSelectionPopup::ParentDestroyed(cListSelectionWidgetParent* parent)
{
    if (parent != mParent)
        return;
    mParent = nullptr;
    mOpen = false;
}

void cListSelectionPopup::ExternalCloseRequest(QPoint Point)
{
    if (!mRect.contains(Point))
        Close();
}

void cListSelectionPopup::SelectionMade()
{
    Close();
}
