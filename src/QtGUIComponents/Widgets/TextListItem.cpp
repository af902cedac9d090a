#include "QtGUIComponents/Widgets/TextListItem.h"

cTextListItem::cTextListItem(const QString& text, QObject* parent) : cAbstractListItem(parent), mText(text)
{
}

QString cTextListItem::GetDescription() const
{
    return mText;
}
