#pragma once

#include "JXNet/Core/switch.h"

#include <QObject>
#include <atomic>

class cExternalControllerManagerBase;
class cListboxWidget;

// Publishes a list box's selection as a one-byte state and follows states and encoder deltas
// from the network.
class cListboxSwitchDriverQObject : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
public:
    // The manager (null when the list is never offered to the screen's encoder) is not owned.
    cListboxSwitchDriverQObject(cListboxWidget* list, const char* name, cExternalControllerManagerBase* manager);
    ~cListboxSwitchDriverQObject() override;

    // Dispatch thread.
    UBYTE GetState() override;
    void SetState(UBYTE state) override;
    virtual void ApplyDelta(SWORD delta);
    void SetSwitchOption(SWORD option) override { ApplyDelta(option); }

    int GetFinePosition() const { return mFinePosition.load(); }

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private slots:
    void ListSelectionIndexChanged();

private:
    void Select(int index);
    // GUI thread: the list shows mSelectedIndex.
    void ShowSelection();

    // Both threads move the selection: the dispatch thread from the network, the GUI thread
    // from the user.
    std::atomic<int> mSelectedIndex{0};
    std::atomic<int> mFinePosition{0};
    // GUI thread only.
    bool mShowingSelection = false;
    cListboxWidget* mList;
    cExternalControllerManagerBase* mManager;
};
