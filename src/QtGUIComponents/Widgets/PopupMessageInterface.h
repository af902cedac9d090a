#pragma once

#include "QtGUIComponents/Widgets/UILayer.h"

#include <QString>

class QWidget;
class cLayeredParent;

// How widgets show the form framework's message popup without knowing its class. The form
// framework registers the maker when its first form is built; before that none can be made.
// GUI thread only.
class cPopupMessageInterface
{
public:
    // A warning with one "OK" button, hidden, on parent's global or local layer.
    using tWarningMaker = cPopupMessageInterface* (*)(cLayeredParent* parent, const QString& title,
                                                      const QString& message, bool onGlobalLayer, bool blocking);

    virtual ~cPopupMessageInterface();

    virtual void Display(eUILayer layer) = 0;
    virtual void Hide() = 0;
    virtual bool IsDisplayed() const = 0;
    // The popup itself, a Qt child of its form.
    virtual QWidget* GetPopupWidget() = 0;

    static void SetWarningMaker(tWarningMaker maker);
    // Null without a registered maker or without a parent.
    static cPopupMessageInterface* MakeWarning(cLayeredParent* parent, const QString& title, const QString& message,
                                               bool onGlobalLayer, bool blocking);
};
