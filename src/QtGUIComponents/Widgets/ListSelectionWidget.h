#pragma once

#include "QtGUIComponents/Widgets/ControlData.h"
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

class cAbstractListItem;
class cListboxWidget;
class cListSelectionPopup;
class cListSelectionWidgetParent;
class cTextDisplay;

// The touch screen's drop-down list: at rest the selected item's text on a styled ground with
// an arrow square at the right end; a touch opens a popup with the list box on the hosting
// form, where a tap selects. Forms fill it through AddItem and follow CurrentIndex.
// GUI thread only, except SetCurrentIndexSquish.
class cListSelectionWidget : public cSingleTouchWidget, public cControlData
{
    Q_OBJECT
    // Hosts keep the widget's record of where it is registered.
    friend class cListSelectionWidgetParent;
    Q_PROPERTY(QString SelectedItemText READ GetSelectedItemText)
    Q_PROPERTY(int CurrentIndex READ GetCurrentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    Q_PROPERTY(bool MousePressRedirect READ GetMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ GetMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
public:
    // Subclasses pass initialise false and call Init with a list box of their own kind.
    cListSelectionWidget(const cControlData& controlData, QWidget* parent, bool initialise);
    ~cListSelectionWidget() override;

    // Makes the popup on parent's local layer and registers the widget with parent.
    void SetupPopup(cListSelectionWidgetParent* parent, QWidget* popupParent, const sTextStyle& labelStyle,
                    const sTextStyle& selectedStyle, const sTextStyle& normalStyle, const sTextStyle& touchedStyle,
                    const sTextStyle& inactiveStyle);

    void AddItem(const QString& text, bool allowDuplicates);
    void AddItemWithoutUpdate(const QString& text, bool allowDuplicates);
    void AddListItem(cAbstractListItem* item, bool allowDuplicates);
    void AddListItemWithoutUpdate(cAbstractListItem* item, bool allowDuplicates);
    void RemoveItem(const QString& text);
    // Takes every item off the list without deleting it.
    void RemoveAllItems();
    void DeleteAllItems();
    void UpdateList();
    int GetItemCount() const;
    // -1 when nothing is selected.
    int GetCurrentIndex() const;
    cAbstractListItem* GetSelectedItem() const;
    cListboxWidget* GetListbox() const;
    // A null string when nothing is selected.
    QString GetSelectedItemText() const;

    void UpdateSelectedText();
    void SetLabelTextStyle(const sTextStyle& style);
    void OpenPopup();
    void ClosePopup();
    // Widens (or narrows) the popup's list.
    void PopupListModified(int width);

    cListSelectionPopup* GetPopup() const;
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }
    bool IsDisplayed() const { return mDisplayed; }

    bool GetMousePressRedirect() const { return mMousePressRedirect; }
    bool GetMouseReleaseRedirect() const { return mMouseReleaseRedirect; }
    void SetMousePressRedirect(bool redirect) { mMousePressRedirect = redirect; }
    void SetMouseReleaseRedirect(bool redirect) { mMouseReleaseRedirect = redirect; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The list box is named after the widget, with "ListBox" added.
    void SetSquishName(QString name) override;
    void TouchBegin(QPoint position) override;
    void TouchUpdate(QPoint position) override;
    void TouchEnd(QPoint position) override;

signals:
    void CurrentIndexChanged(int Index);
    void SetCurrentIndexSignal(int Index);
    void DisplayStateChangedSignal(bool visible);

public slots:
    void SelectedItemChanged();
    void DisplayStateChanged(bool Visible);
    void SetCurrentIndex(int Index);
    // From any thread: the index is set later on the widget's thread.
    void SetCurrentIndexSquish(int Index);
    // Hiding the widget closes its popup first.
    void setVisible(bool visible) override;

protected:
    // listbox null makes a plain list box with the screen's external-control flags.
    void Init(cListboxWidget* listbox);
    // Draws the enabled and disabled looks; subclasses draw their own.
    virtual void RegeneratePixmaps();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The list box lives in the popup's panel once there is a popup, and the popup belongs to
    // the widget it was given to: either may go before this widget does.
    QPointer<cListboxWidget> mListbox;
    QPointer<cListSelectionPopup> mPopup;
    bool mDisplayed = false;
    cTextDisplay* mTextDisplay = nullptr;
    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    bool mPixmapsStale = true;
    QRect mTextRect;
    QRect mArrowRect;
    QPixmap mDisabledPixmap;
    QPixmap mEnabledPixmap;

private slots:
    void SelectedItemDescriptionChanged(QString Description);

private:
    void Pressed();
    QPixmap ComposeLook(const QString& style) const;

    void RegisteredWith(cListSelectionWidgetParent* parent);
    void UnregisteredFrom(cListSelectionWidgetParent* parent);
    // A host goes away before the widget: neither the widget nor its popup may call it again.
    void ListSelectionParentDestroyed(cListSelectionWidgetParent* parent);

    // The hosts that list the widget, which it leaves when destroyed.
    QList<cListSelectionWidgetParent*> mRegisteredParents;
};
