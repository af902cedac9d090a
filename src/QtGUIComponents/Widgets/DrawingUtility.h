#pragma once

// Drawing helpers of the widget library; the application installs the project's derived
// utility as gDrawingUtility, and widgets reach it through Instance.
class cDrawingUtility
{
public:
    virtual ~cDrawingUtility() = default;

    // The installed utility; reports and returns null when there is none.
    static cDrawingUtility* Instance();
};

extern cDrawingUtility* gDrawingUtility;
// When false, widgets request no thread-safe repaints (follows the windowed touch-screen setting).
extern bool gPaintingEnabled;
