#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

// The process-wide caching front end through which widgets and QML ask for styled images;
// it draws nothing itself and forwards each miss to gProjectGraphicsFactory.
class cGraphicsFactory
{
public:
    // Created on first use; never null.
    static cGraphicsFactory* Instance();
    // Deletes the singleton; a later Instance makes a new, empty one.
    static void Destroy();
    // Only for tests and shut-down checks: the singleton without creating it.
    static bool Exists();

    void ClearCache();

private:
    cGraphicsFactory() = default;
    ~cGraphicsFactory() = default;
};
