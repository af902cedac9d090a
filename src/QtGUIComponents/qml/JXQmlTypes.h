#pragma once

// The QML items and back ends of module JXQml 1.0 that the widget library supplies.
void RegisterJXQmlTypes();
