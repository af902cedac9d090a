#include "Common/Qt/DataFileNames.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
TEST(DataFileNamesTest, UserProfileFilesAndNames)
{
    struct sCase
    {
        const char* mFolder;
        int mUserId;
        const char* mPath;
    };
    const sCase cases[] = {
        {"/p/", 0, "/p/Admin.prof"},
        {"/p/", 1, "/p/User 002.prof"},
        {"/p/", 9, "/p/User 010.prof"},
        {"/p/", 998, "/p/User 999.prof"},
        // A folder written with backslashes still gives a path with forward slashes only.
        {"C:\\Data\\Profiles\\", 1, "C:/Data/Profiles/User 002.prof"},
        {"", 0, "Admin.prof"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.mPath), GetUserProfileFilePath(QString::fromLatin1(c.mFolder), c.mUserId));

    EXPECT_EQ("User 2", GetUserProfileDefaultName(1));
    EXPECT_EQ("User 10", GetUserProfileDefaultName(9));
    EXPECT_EQ("User 1", GetUserProfileDefaultName(0));
}

TEST(DataFileNamesTest, CustomMeteringLayoutsCountFromOne)
{
    EXPECT_EQ("Custom1.dat", GetCustomMeteringFileName(0));
    EXPECT_EQ("Custom12.dat", GetCustomMeteringFileName(11));
}
} // namespace
