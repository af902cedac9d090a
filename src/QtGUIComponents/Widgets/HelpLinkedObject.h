#pragma once

#include <QString>

// Mix-in that links an on-screen object to its help: two texts, empty until set.
class cHelpLinkedObject
{
public:
    cHelpLinkedObject() = default;
    virtual ~cHelpLinkedObject();

    const QString& GetHelpLink() const { return mHelpLink; }
    const QString& GetHelpText() const { return mHelpText; }
    void SetHelpLink(const QString& link) { mHelpLink = link; }
    void SetHelpText(const QString& text) { mHelpText = text; }

private:
    QString mHelpLink;
    QString mHelpText;
};
