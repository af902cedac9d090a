#include "QtGUIComponents/Widgets/ListSelectionWidget.h"

#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListSelectionPopup.h"
#include "QtGUIComponents/Widgets/ListSelectionWidgetParent.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QMouseEvent>
#include <QPainter>

cListSelectionWidget::cListSelectionWidget(const cControlData& controlData, QWidget* parent, bool initialise)
    : cSingleTouchWidget(parent), cControlData(controlData)
{
    if (initialise)
        Init(nullptr);
}

cListSelectionWidget::~cListSelectionWidget()
{
    // Hosts keep plain pointers and would close the popup of a deleted widget.
    const QList<cListSelectionWidgetParent*> parents = mRegisteredParents;
    for (cListSelectionWidgetParent* parent : parents)
        parent->RemoveListSelectionWidget(this);
}

void cListSelectionWidget::Init(cListboxWidget* listbox)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mListbox = listbox != nullptr ? listbox : new cListboxWidget(GetExternalControlFlags(), this);
    // Until there is a popup to show it in, the list is not part of the widget's look.
    mListbox->hide();
    mTextDisplay = new cTextDisplay(this);
    mDisplayed = false;
    mMousePressRedirect = false;
    mMouseReleaseRedirect = false;
    mPixmapsStale = true;
    connect(mListbox, &cListboxWidget::SelectedItemChanged, this, &cListSelectionWidget::SelectedItemChanged);
    connect(mListbox, &cListboxWidget::SelectedItemDescriptionChanged, this,
            &cListSelectionWidget::SelectedItemDescriptionChanged);
    connect(this, &cListSelectionWidget::SetCurrentIndexSignal, this, &cListSelectionWidget::SetCurrentIndex,
            Qt::QueuedConnection);
}

void cListSelectionWidget::SetupPopup(cListSelectionWidgetParent* parent, QWidget* popupParent,
                                      const sTextStyle& labelStyle, const sTextStyle& selectedStyle,
                                      const sTextStyle& normalStyle, const sTextStyle& touchedStyle,
                                      const sTextStyle& inactiveStyle)
{
    // A second set-up replaces the popup; the list box moves into the new one.
    cListSelectionPopup* previous = mPopup;
    if (previous != nullptr && previous->IsOpen())
        previous->Close();
    mPopup = new cListSelectionPopup(parent, popupParent, mListbox);
    connect(mPopup.data(), &cListSelectionPopup::DisplayStateChanged, this, &cListSelectionWidget::DisplayStateChanged);
    if (previous != nullptr)
        previous->deleteLater();
    if (mTextDisplay != nullptr)
        mTextDisplay->SetTextStyle(labelStyle);
    if (mListbox != nullptr)
        mListbox->SetTextStyles(selectedStyle, normalStyle, touchedStyle, inactiveStyle);
    if (parent != nullptr)
        parent->AddListSelectionWidget(this);
}

void cListSelectionWidget::RegisteredWith(cListSelectionWidgetParent* parent)
{
    if (!mRegisteredParents.contains(parent))
        mRegisteredParents.append(parent);
}

void cListSelectionWidget::UnregisteredFrom(cListSelectionWidgetParent* parent)
{
    mRegisteredParents.removeAll(parent);
}

void cListSelectionWidget::ListSelectionParentDestroyed(cListSelectionWidgetParent* parent)
{
    mRegisteredParents.removeAll(parent);
    if (mPopup != nullptr)
        mPopup->ParentDestroyed(parent);
}

void cListSelectionWidget::AddItem(const QString& text, bool allowDuplicates)
{
    if (mListbox == nullptr || (!allowDuplicates && mListbox->ContainsText(text)))
        return;
    mListbox->AddTextItem(text);
}

void cListSelectionWidget::AddItemWithoutUpdate(const QString& text, bool allowDuplicates)
{
    if (mListbox == nullptr || (!allowDuplicates && mListbox->ContainsText(text)))
        return;
    mListbox->AddTextItemWithoutUpdate(text);
}

void cListSelectionWidget::AddListItem(cAbstractListItem* item, bool allowDuplicates)
{
    if (mListbox == nullptr || (!allowDuplicates && mListbox->ContainsItem(item)))
        return;
    mListbox->AddListItem(item);
}

void cListSelectionWidget::AddListItemWithoutUpdate(cAbstractListItem* item, bool allowDuplicates)
{
    if (mListbox == nullptr || (!allowDuplicates && mListbox->ContainsItem(item)))
        return;
    mListbox->AddItemInternal(item);
}

void cListSelectionWidget::RemoveItem(const QString& text)
{
    if (mListbox == nullptr || !mListbox->ContainsText(text))
        return;
    mListbox->DeleteItemWithText(text);
    UpdateSelectedText();
}

void cListSelectionWidget::RemoveAllItems()
{
    if (mListbox == nullptr)
        return;
    mListbox->RemoveAllItems();
    UpdateSelectedText();
}

void cListSelectionWidget::DeleteAllItems()
{
    if (mListbox == nullptr)
        return;
    mListbox->DeleteAllItems();
    UpdateSelectedText();
}

void cListSelectionWidget::UpdateList()
{
    if (mListbox != nullptr)
        mListbox->UpdateList();
}

cListboxWidget* cListSelectionWidget::GetListbox() const
{
    return mListbox;
}

cListSelectionPopup* cListSelectionWidget::GetPopup() const
{
    return mPopup;
}

int cListSelectionWidget::GetItemCount() const
{
    return mListbox != nullptr ? mListbox->GetItemCount() : 0;
}

int cListSelectionWidget::GetCurrentIndex() const
{
    return mListbox != nullptr ? mListbox->GetSelectedIndex() : -1;
}

cAbstractListItem* cListSelectionWidget::GetSelectedItem() const
{
    return mListbox != nullptr ? mListbox->GetSelectedItem() : nullptr;
}

QString cListSelectionWidget::GetSelectedItemText() const
{
    const cAbstractListItem* item = GetSelectedItem();
    return item != nullptr ? item->GetDescription() : QString();
}

void cListSelectionWidget::UpdateSelectedText()
{
    if (mTextDisplay != nullptr)
        mTextDisplay->SetText(mListbox != nullptr ? mListbox->GetSelectedItemDescription() : QString(""));
}

void cListSelectionWidget::SetLabelTextStyle(const sTextStyle& style)
{
    if (mTextDisplay != nullptr)
        mTextDisplay->SetTextStyle(style);
}

void cListSelectionWidget::OpenPopup()
{
    if (mPopup != nullptr)
        mPopup->Open();
}

void cListSelectionWidget::ClosePopup()
{
    if (mPopup != nullptr && mPopup->IsOpen())
        mPopup->Close();
}

void cListSelectionWidget::PopupListModified(int width)
{
    if (mPopup != nullptr)
        mPopup->SetListWidth(width);
}

void cListSelectionWidget::SetCurrentIndex(int Index)
{
    if (mListbox != nullptr)
        mListbox->SetSelectedIndex(Index);
    UpdateSelectedText();
}

void cListSelectionWidget::SetCurrentIndexSquish(int Index)
{
    emit SetCurrentIndexSignal(Index);
}

void cListSelectionWidget::SelectedItemChanged()
{
    UpdateSelectedText();
    emit CurrentIndexChanged(GetCurrentIndex());
}

void cListSelectionWidget::SelectedItemDescriptionChanged(QString)
{
    UpdateSelectedText();
}

void cListSelectionWidget::DisplayStateChanged(bool Visible)
{
    if (Visible == mDisplayed)
        return;
    mDisplayed = Visible;
    cDrawingUtility::ThreadSafeUpdate(this);
    emit DisplayStateChangedSignal(Visible);
}

void cListSelectionWidget::setVisible(bool visible)
{
    if (!visible)
        ClosePopup();
    cSingleTouchWidget::setVisible(visible);
}

void cListSelectionWidget::SetSquishName(QString name)
{
    cSingleTouchWidget::SetSquishName(name);
    if (mListbox != nullptr)
        mListbox->SetSquishName(QStringLiteral("%1ListBox").arg(name));
}

QSize cListSelectionWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cListSelectionWidget::minimumSizeHint() const
{
    return QSize(50, 20);
}

void cListSelectionWidget::Pressed()
{
    if (mDisplayed)
        return;
    mDisplayed = true;
    cDrawingUtility::ThreadSafeUpdate(this);
    emit DisplayStateChangedSignal(true);
}

void cListSelectionWidget::TouchBegin(QPoint)
{
    Pressed();
}

void cListSelectionWidget::TouchUpdate(QPoint) {}

void cListSelectionWidget::TouchEnd(QPoint)
{
    OpenPopup();
}

void cListSelectionWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Pressed();
}

void cListSelectionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OpenPopup();
}

void cListSelectionWidget::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    mTextRect = QRect(static_cast<int>(0.25 * h), 0, static_cast<int>(w - 1.25 * h), h);
    if (mTextDisplay != nullptr)
    {
        mTextDisplay->setGeometry(mTextRect);
        mTextDisplay->SetMargin(4);
    }
    mArrowRect = QRect(w - h, 0, h, h);
    mPixmapsStale = true;
}

void cListSelectionWidget::changeEvent(QEvent* event)
{
    cSingleTouchWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    mPixmapsStale = true;
    cDrawingUtility::ThreadSafeUpdate(this);
}

QPixmap cListSelectionWidget::ComposeLook(const QString& style) const
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap background = factory->GetListSelection(size(), style);
    const QPixmap arrow = factory->GetListSelectionHandle(mArrowRect.size(), style);
    QPixmap look(size());
    look.fill(QColor(0, 0, 0, 0));
    QPainter painter(&look);
    painter.drawPixmap(0, 0, background);
    painter.drawPixmap(mArrowRect.topLeft(), arrow);
    return look;
}

void cListSelectionWidget::RegeneratePixmaps()
{
    mPixmapsStale = false;
    if (width() <= 0 || height() <= 0)
    {
        mEnabledPixmap = QPixmap();
        mDisabledPixmap = QPixmap();
        return;
    }
    mEnabledPixmap = ComposeLook(QString(""));
    mDisabledPixmap = ComposeLook(QStringLiteral("DISABLED"));
}

void cListSelectionWidget::paintEvent(QPaintEvent*)
{
    if (mPixmapsStale)
        RegeneratePixmaps();
    const QPixmap& look = testAttribute(Qt::WA_Disabled) ? mDisabledPixmap : mEnabledPixmap;
    if (look.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, look);
}
