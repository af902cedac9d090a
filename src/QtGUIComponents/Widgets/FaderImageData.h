#pragma once

#include <QPixmap>

class cFaderWidget;

// The looks of a fader: an underlay, the slot (background) and the cap, drawn for the owner's
// size. The base draws a dark cap with a white index line over a narrow black slot; other
// skins derive from it and are handed to the fader, which owns its skin.
class cFaderImageData
{
public:
    cFaderImageData() = default;
    virtual ~cFaderImageData() = default;

    // Called by the fader before the pixmaps are redrawn for a new size.
    virtual void WidgetResized();
    // Draws the cap for the owner's width and cap height.
    virtual void CreateFader();
    // Draws the slot for the owner's size.
    virtual void CreateBackground();

    void SetOwner(cFaderWidget* owner) { mOwner = owner; }
    cFaderWidget* GetOwner() const { return mOwner; }
    const QPixmap& GetUnderlayPixmap() const { return mUnderlayPixmap; }
    const QPixmap& GetBackgroundPixmap() const { return mBackgroundPixmap; }
    const QPixmap& GetCapPixmap() const { return mCapPixmap; }
    // The slot is not painted under the cap.
    bool ClipsBackgroundUnderCap() const { return mClipBackgroundUnderCap; }

protected:
    cFaderWidget* mOwner = nullptr;
    // Stretched over the whole widget, below everything; the base never fills it.
    QPixmap mUnderlayPixmap;
    // Stretched over the whole widget.
    QPixmap mBackgroundPixmap;
    QPixmap mCapPixmap;
    bool mClipBackgroundUnderCap = false;
};
