#pragma once

#include <QString>
#include <QStringList>

// The labels of the legs of the main mix, as channel names and lists show them.
const QString MAIN_MIX_LEG_LABEL_LR = QStringLiteral("LR");
const QString MAIN_MIX_LEG_LABEL_L = QStringLiteral("L");
const QString MAIN_MIX_LEG_LABEL_R = QStringLiteral("R");
const QString MAIN_MIX_LEG_LABEL_M = QStringLiteral("M");
const QString MAIN_MIX_LEG_LABEL_MSUM = QStringLiteral("Msum");
const QString MAIN_MIX_LEG_LABEL_C = QStringLiteral("C");
const QString MAIN_MIX_LEG_LABEL_LFE = QStringLiteral("LFE");
const QString MAIN_MIX_LEG_LABEL_SLR = QStringLiteral("sLR");
const QString MAIN_MIX_LEG_LABEL_SL = QStringLiteral("sL");
const QString MAIN_MIX_LEG_LABEL_SR = QStringLiteral("sR");

// Characters taken out of a text before it becomes a widget's object name, in the order they
// are removed: newline, apostrophe, backslash.
const QStringList OBJECT_NAME_ESCAPES = {QStringLiteral("\n"), QStringLiteral("'"), QStringLiteral("\\")};
