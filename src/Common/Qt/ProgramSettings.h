#pragma once

#include <QSettings>
#include <QString>

// The program's settings store: organisation "Corvane" and an application name that carries
// the version, so settings of another version are not seen. Opened afresh for each use.
class cProgramSettings : public QSettings
{
public:
    cProgramSettings();

    static QString OrganisationName();
    // "Mivra Maestrel 1.72": the version without its "V".
    static QString ApplicationName();
};
