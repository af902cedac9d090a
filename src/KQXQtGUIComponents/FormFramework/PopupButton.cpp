#include "KQXQtGUIComponents/FormFramework/PopupButton.h"

const sPopupButton PopupButtonEmpty = {QString(), 2, 0, QStringLiteral("MOMENTARY_DEFAULT")};
const sPopupButton PopupButtonOK = {QStringLiteral("OK"), 0, 80, QStringLiteral("MOMENTARY_GREEN")};

const sPopupButton PopupButtonsNone[4] = {PopupButtonEmpty, PopupButtonEmpty, PopupButtonEmpty, PopupButtonEmpty};
const sPopupButton PopupButtonsOK[4] = {PopupButtonOK, PopupButtonEmpty, PopupButtonEmpty, PopupButtonEmpty};
