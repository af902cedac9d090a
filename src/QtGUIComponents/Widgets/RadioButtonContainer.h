#pragma once

#include "QtGUIComponents/Widgets/SwitchControlObject.h"

#include <QList>

class cRadioButtonChangeGuard;
class cSwitchWidget;
class QSignalMapper;
class QWidget;

// Groups two-state switches into one control whose state is the index of the one switch that
// is on, so a switch driver can bind the group to one parameter. The buttons are not owned and
// never change their own state: presses come here and the container switches them. GUI thread;
// a driver's state from another thread is applied on the GUI thread.
class cRadioButtonContainer : public cSwitchControlObject
{
    Q_OBJECT
public:
    explicit cRadioButtonContainer(QObject* parent);
    ~cRadioButtonContainer() override;

    // Only two-state switches that are not members yet; others are ignored.
    void AddButton(cSwitchWidget* button);
    // The selected index stays as it is.
    void RemoveButton(cSwitchWidget* button);
    int GetNumberOfButtons() const { return mButtons.size(); }

    // From a driver on any thread.
    void SetState(UBYTE state) override;
    // Safe from any thread.
    UBYTE GetState() const { return mCurrentState; }

    void SetSelectedButton(cSwitchWidget* button);
    cSwitchWidget* GetSelectedButton() const;
    // Not owned; null removes it.
    void SetChangeGuard(cRadioButtonChangeGuard* guard) { mChangeGuard = guard; }
    // Applies the selection the guard refused last, once.
    void PerformBlockedButtonChange();
    int GetBlockedIndex() const { return mBlockedIndex; }

signals:
    void SelectedButtonChanged(UBYTE Index);
    void SelectedButtonChanged(cSwitchWidget* Button);
    void UserButtonSelection(UBYTE Index);
    void UserButtonSelection(cSwitchWidget* Button);

public slots:
    bool SetSelectedButtonIndex(UBYTE Index);
    void RadioButtonInteraction(QWidget* Button);

private:
    void ConnectButton(cSwitchWidget* button, bool connect);

    QList<cSwitchWidget*> mButtons;
    QSignalMapper* mSignalMapper = nullptr;
    int mBlockedIndex = -1;
    cRadioButtonChangeGuard* mChangeGuard = nullptr;
};
