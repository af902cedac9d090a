#pragma once

// Registers the QML face of the net-object drivers and value formats, module "JXDrivers" 1.0,
// with the meta-types they carry. Called once by the shell before any QML is loaded.
void RegisterJXDriversQmlTypes();
