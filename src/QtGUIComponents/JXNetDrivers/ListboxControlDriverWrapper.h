#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

class cExternalControllerManagerBase;
class cListboxCCDeltaDriverQObject;
class cListboxSwitchDriverQObject;
class cListboxWidget;

// Creates and owns a list box's driver: type 0 a switch driver (the selection as one byte),
// type 1 a controller with deltas (the selection spread over 0..0xFFFF).
class cListboxControlDriverWrapper : public QObject
{
    Q_OBJECT
public:
    cListboxControlDriverWrapper(cListboxWidget* list, const char* name, cExternalControllerManagerBase* manager,
                                 int type);
    ~cListboxControlDriverWrapper() override;

    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    void PostValue(UWORD value);

    int GetType() const { return mType; }
    cListboxSwitchDriverQObject* GetSwitchDriver() const { return mSwitchDriver; }
    cListboxCCDeltaDriverQObject* GetDeltaDriver() const { return mDeltaDriver; }

private slots:
    void UserControlAboutToBeDeleted();

private:
    void DeleteDriver();

    cListboxSwitchDriverQObject* mSwitchDriver = nullptr;
    cListboxCCDeltaDriverQObject* mDeltaDriver = nullptr;
    int mType;
};
