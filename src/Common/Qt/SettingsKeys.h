#pragma once

#include <QString>

// The keys under which the program keeps its settings, shared by every module that reads or
// writes them.
const QString SETTINGS_KEY_COREBOX_ID = QStringLiteral("Setup/CoreboxID");
const QString SETTINGS_KEY_CONSOLE_ID = QStringLiteral("Setup/ConsoleID");
const QString SETTINGS_KEY_USB_DRIVE = QStringLiteral("Setup/USBDrive");
const QString SETTINGS_KEY_MAIN_WINDOW_GEOMETRY = QStringLiteral("MainWindowGeometry");
const QString SETTINGS_KEY_COREBOX_OPTION_CARDS = QStringLiteral("Setup/CoreboxOptionCards");
const QString SETTINGS_KEY_SURFACE_OPTION_CARDS = QStringLiteral("Setup/SurfaceOptionCards");
const QString SETTINGS_KEY_SELECTED_BANK_INDEX = QStringLiteral("SelectedBankIndex");
const QString SETTINGS_KEY_SELECTED_BANK_VISIBLE = QStringLiteral("SelectedBankVisible");
const QString SETTINGS_KEY_SHOW_INITIAL_SETUP = QStringLiteral("Setup/ShowInitialSetup");
const QString SETTINGS_KEY_LAST_CONNECTED_UNIT = QStringLiteral("Last Connected Unit");
const QString SETTINGS_KEY_WINDOWED_TOUCHSCREEN = QStringLiteral("Windowed Touchscreen");
const QString SETTINGS_KEY_WINDOWED_TOUCHSCREEN_GEOMETRY = QStringLiteral("Windowed Touchscreen Geometry");
const QString SETTINGS_KEY_WINDOWED_TOUCHSCREEN_SIZE = QStringLiteral("Windowed Touchscreen Size");
// %1: the expander.
const QString SETTINGS_KEY_VQ32_CONNECTED = QStringLiteral("VQ32 %1 Connected");
// %1: the expander, %2: the slot.
const QString SETTINGS_KEY_VQ32_SLOT_CARD_ID = QStringLiteral("VQ32 %1/Slot %2 CardId");
