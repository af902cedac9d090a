#pragma once

#include "JXNet/Core/switch.h"

#include <QObject>
#include <atomic>

class cComboBoxWidget;
class cExternalControllerManagerBase;

// Publishes a combo box's selection as a one-byte state and follows states and encoder deltas
// from the network. The combo box is a plain Qt widget: only the GUI thread touches it.
class cComboBoxSwitchDriverQObject : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
public:
    // The manager (null when the box is never offered to the screen's encoder) is not owned.
    cComboBoxSwitchDriverQObject(cComboBoxWidget* comboBox, const char* name, cExternalControllerManagerBase* manager);
    ~cComboBoxSwitchDriverQObject() override;

    // Dispatch thread.
    UBYTE GetState() override;
    void SetState(UBYTE state) override;
    virtual void ApplyDelta(SWORD delta);
    void SetSwitchOption(SWORD option) override { ApplyDelta(option); }

    int GetFinePosition() const { return mFinePosition.load(); }

public slots:
    void UserControl(bool Value);

private slots:
    void ComboIndexChanged(int index);
    void EntriesChanged();

private:
    void Select(int index);
    // GUI thread: the box shows mSelectedIndex.
    void ShowSelection();

    std::atomic<int> mSelectedIndex{0};
    std::atomic<int> mFinePosition{0};
    // The entry count as the GUI thread last saw it, for the dispatch thread.
    std::atomic<int> mEntryCount{0};
    // GUI thread only.
    bool mShowingSelection = false;
    cComboBoxWidget* mComboBox;
    cExternalControllerManagerBase* mManager;
};
