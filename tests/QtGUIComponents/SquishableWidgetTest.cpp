#include "Common/Qt/SharedTexts.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "support/QtPrinters.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace
{
// Records the names that reach the virtual SetSquishName.
class cNamingWidget : public cSquishableWidget
{
public:
    cNamingWidget() : cSquishableWidget(nullptr) {}
    void SetSquishName(QString name) override
    {
        mNames << name;
        cSquishableWidget::SetSquishName(name);
    }
    QStringList mNames;
};

TEST(SquishableWidgetTest, SquishNameDropsOneLeadingLowerCaseMOrC)
{
    const std::pair<const char*, const char*> cases[] = {
        {"mGainRotary", "GainRotary"}, {"cPanel", "Panel"}, {"Mixer", "Mixer"}, {"Channel", "Channel"},
        {"m", ""},                     {"mm", "m"},         {"", ""},           {"cmName", "mName"},
    };
    cSquishableWidget widget(nullptr);
    for (const auto& c : cases)
    {
        widget.SetSquishName(c.first);
        EXPECT_EQ(c.second, widget.objectName()) << c.first;
    }
}

TEST(SquishableWidgetTest, DynamicNamesKeepTheirBaseAndGoThroughTheOverride)
{
    struct sCase
    {
        const char* mBase;
        UBYTE mIndex;
        const char* mName;
    };
    const sCase cases[] = {{"Row", 3, "Row3"}, {"Row", 255, "Row255"}, {"mSend", 12, "Send12"}, {"Row", 0, "Row0"}};
    for (const sCase& c : cases)
    {
        cNamingWidget widget;
        EXPECT_FALSE(widget.property("DynamicWidget").toBool());
        widget.SetDynamicSquishName(c.mBase, c.mIndex);
        EXPECT_EQ(c.mName, widget.objectName());
        EXPECT_TRUE(widget.property("DynamicWidget").toBool());
        EXPECT_EQ(c.mBase, widget.property("DynamicBaseName").toString());
        EXPECT_EQ(QStringList{QString(c.mBase) + QString::number(c.mIndex)}, widget.mNames);
    }
}

TEST(SquishableWidgetTest, PropertiesReadAndWriteByName)
{
    cSquishableWidget widget(nullptr);
    EXPECT_TRUE(widget.property("Squishable").toBool());
    EXPECT_FALSE(widget.property("SquishNominalParent").toBool());
    EXPECT_FALSE(widget.property("DynamicWidget").toBool());
    EXPECT_TRUE(widget.property("DynamicBaseName").toString().isEmpty());
    EXPECT_TRUE(widget.setProperty("Squishable", false));
    EXPECT_TRUE(widget.setProperty("SquishNominalParent", true));
    EXPECT_TRUE(widget.setProperty("DynamicBaseName", "Strip"));
    EXPECT_FALSE(widget.property("Squishable").toBool());
    EXPECT_TRUE(widget.property("SquishNominalParent").toBool());
    EXPECT_EQ("Strip", widget.property("DynamicBaseName").toString());
}

TEST(SquishableWidgetTest, StripEscapeCharactersRemovesEveryEscape)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Main\nMix", "MainMix"}, {"it's", "its"}, {"a\\b\\c", "abc"}, {"'\n\\", ""}, {"A & B", "A & B"},
    };
    for (const auto& c : cases)
    {
        QString text = c.first;
        StripEscapeCharacters(text);
        EXPECT_EQ(c.second, text) << c.first;
    }
    EXPECT_EQ((QStringList{"\n", "'", "\\"}), OBJECT_NAME_ESCAPES);
}
} // namespace
