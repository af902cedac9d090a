#include "QtGUIComponents/Widgets/PopupMessageInterface.h"

namespace
{
cPopupMessageInterface::tWarningMaker gWarningMaker = nullptr;
} // namespace

cPopupMessageInterface::~cPopupMessageInterface() = default;

void cPopupMessageInterface::SetWarningMaker(tWarningMaker maker)
{
    gWarningMaker = maker;
}

cPopupMessageInterface* cPopupMessageInterface::MakeWarning(cLayeredParent* parent, const QString& title,
                                                            const QString& message, bool onGlobalLayer, bool blocking)
{
    if (gWarningMaker == nullptr || parent == nullptr)
        return nullptr;
    return gWarningMaker(parent, title, message, onGlobalLayer, blocking);
}
