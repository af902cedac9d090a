#pragma once

#include <QMetaType>

// What the user chose in a message popup or on-screen keyboard.
enum eMessageResult : int
{
    MESSAGE_RESULT_POSITIVE_ACTION = 0,
    MESSAGE_RESULT_NEGATIVE_ACTION = 1,
    MESSAGE_RESULT_NO_ACTION = 2,
    MESSAGE_RESULT_CUSTOM_ACTION = 3,
};

Q_DECLARE_METATYPE(eMessageResult)
