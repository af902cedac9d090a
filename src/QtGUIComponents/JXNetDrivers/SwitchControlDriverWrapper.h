#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

class cNetObject;
class cSwitchControlObject;
class cSwitchControlWidget;
class cSwitchWidgetDriver;

// Creates and owns a switch control's driver for a screen, and deletes it under the registry
// lock as soon as the control starts going away.
class cSwitchControlDriverWrapper : public QObject
{
    Q_OBJECT
public:
    // No driver: for derived wrappers that make their own.
    explicit cSwitchControlDriverWrapper(QObject* parent);
    // The widget (or null) becomes the parent.
    cSwitchControlDriverWrapper(cSwitchControlWidget* widget, const char* name);
    // A switch group that is no widget; it becomes the parent.
    cSwitchControlDriverWrapper(cSwitchControlObject* object, const char* name);
    ~cSwitchControlDriverWrapper() override;

    // Links source to the switch object's state, both ways, with the given flags.
    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove, UBYTE sync);
    // Null once the driver is gone.
    cNetObject* GetNetObject() const;
    cSwitchWidgetDriver* GetDriver() const { return mDriver; }

signals:
    void Pressed(UBYTE Pressed);

protected slots:
    void SwitchControlAboutToBeDeleted();

protected:
    void DeleteDriver();

    cSwitchWidgetDriver* mDriver = nullptr;
};
