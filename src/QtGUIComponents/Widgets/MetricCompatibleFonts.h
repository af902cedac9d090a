#pragma once

#include <QFont>
#include <QString>

// The widget set draws in "Arial". Where Arial itself is not installed it is drawn with
// Liberation Sans (scripts/setup.sh installs it), whose every glyph has Arial's metrics, so
// texts lay out the same on every machine. Call once, before the first text is drawn.
inline void UseMetricCompatibleFonts()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
