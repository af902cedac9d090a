#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include "Common/Qt/SharedTexts.h"

cSquishableWidget::cSquishableWidget(QWidget* parent) : QWidget(parent, Qt::WindowFlags())
{
}

void cSquishableWidget::SetDynamicSquishName(QString baseName, UBYTE index)
{
    mDynamicBaseName = baseName;
    mDynamicWidget = true;
    SetSquishName(QStringLiteral("%1%2").arg(baseName).arg(index));
}

void cSquishableWidget::SetSquishName(QString name)
{
    if (!name.isEmpty() && (name.at(0) == QLatin1Char('m') || name.at(0) == QLatin1Char('c')))
        name.remove(0, 1);
    setObjectName(name);
}

void StripEscapeCharacters(QString& text)
{
    for (const QString& escape : OBJECT_NAME_ESCAPES)
        text.remove(escape, Qt::CaseSensitive);
}
