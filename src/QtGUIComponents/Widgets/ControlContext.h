#pragma once

class cExternalControllerManagerBase;

// What every control of one touch screen shares: one record per screen, made and deleted by
// the screen's dialog; controls only point at it.
struct sControlContext
{
    // How the screen's hardware controls may take widgets over; passed on to the widgets the
    // controls create.
    int mExternalControlFlags = 0;
    // The screen's hardware encoder; null on a screen without one. Not owned.
    cExternalControllerManagerBase* mExternalControllerManager = nullptr;
    // Flags for how the screen's widgets react to the user; bit 0: endless rotaries are not
    // turned by dragging with the mouse.
    int mWidgetFlags = 0;
};
