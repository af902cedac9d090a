#include "Common/Qt/ProgramSettings.h"

namespace
{
constexpr const char* kOrganisation = "Corvane";
constexpr const char* kProgramName = "Mivra Maestrel";
constexpr const char* kVersionText = "V1.72";
} // namespace

cProgramSettings::cProgramSettings() : QSettings(OrganisationName(), ApplicationName())
{
}

QString cProgramSettings::OrganisationName()
{
    return QString::fromLatin1(kOrganisation);
}

QString cProgramSettings::ApplicationName()
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(kProgramName),
                                       QString::fromLocal8Bit(kVersionText).remove(QLatin1Char('V')));
}
