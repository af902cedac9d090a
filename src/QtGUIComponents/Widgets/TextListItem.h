#pragma once

#include "QtGUIComponents/Widgets/AbstractListItem.h"

// The plain row: one text, drawn centred. The list box makes one for every text it is given.
class cTextListItem : public cAbstractListItem
{
    Q_OBJECT
public:
    cTextListItem(const QString& text, QObject* parent);
    ~cTextListItem() override = default;

    QString GetDescription() const override;

protected:
    QString mText;
};
