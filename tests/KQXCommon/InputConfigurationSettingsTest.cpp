#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "support/LogCapture.h"

#include <QString>
#include <QTextStream>
#include <gtest/gtest.h>

TEST(InputConfigurationSettings, TextFormRoundTrip)
{
    sInputConfigurationSettings s;
    s.mStereo[0] = 1;
    s.mStereo[17] = 255;
    s.mStereo[63] = 1;
    QString text;
    {
        QTextStream out(&text);
        out << s;
    }
    EXPECT_TRUE(text.startsWith("1\n1\n0\n"));
    EXPECT_TRUE(text.contains("\n255\n"));
    EXPECT_EQ(65, text.count('\n'));

    QTextStream in(&text);
    sInputConfigurationSettings back;
    in >> back;
    EXPECT_EQ(s, back);
    EXPECT_EQ(255, back.mStereo[17]);
}

TEST(InputConfigurationSettings, TextVersionAndShortText)
{
    cLogCapture log;
    sInputConfigurationSettings s;
    s.mStereo[5] = 1;
    const sInputConfigurationSettings before = s;

    QString wrongVersion = "2\n1\n1\n";
    QTextStream in(&wrongVersion);
    in >> s;
    EXPECT_EQ(before, s);
    EXPECT_TRUE(log.Contains("Invalid Version Number"));
    EXPECT_EQ("1", in.readLine()); // only the version line was taken

    QString shortText = "1\n";
    for (int i = 0; i < 10; ++i)
        shortText += "1\n";
    s.mStereo[40] = 1;
    QTextStream shortIn(&shortText);
    shortIn >> s;
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(i < 10 ? 1 : 0, s.mStereo[i]) << i;
}

TEST(InputConfigurationSettings, MessageFormAtOffset)
{
    sInputConfigurationSettings s;
    for (int i = 0; i < 64; ++i)
        s.mStereo[i] = static_cast<UBYTE>(i % 3 == 0);
    cJXNetMessage message(80);
    EXPECT_EQ(74, s.PackJXNetMessage(message, 10));
    EXPECT_EQ(1, message.GetUBYTE(10));
    EXPECT_EQ(0, message.GetUBYTE(11));
    sInputConfigurationSettings back;
    EXPECT_NE(s, back);
    EXPECT_EQ(74, back.UnpackJXNetMessage(message, 10));
    EXPECT_EQ(s, back);
}

TEST(InputConfigurationSettings, MADIHelpers)
{
    sMADIStatusRecord record;
    UnpackMADIStatusWord(record, 0x03FF80);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(1, record.mBytes[i]) << i;
    EXPECT_EQ(0, record.mBytes[11]);

    UnpackMADIStatusWord(record, 0x00007F);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(0, record.mBytes[i]) << i;
    EXPECT_EQ(127, record.mBytes[11]);

    // Flags (1, 0, 1, 0), first in the low byte.
    EXPECT_EQ(0x35u, PackMADIControlByte(0x00010001u, 3) & 0xFFu);
    EXPECT_EQ(0xFEu, PackMADIControlByte(0x01010100u, 15) & 0xFFu);
}
