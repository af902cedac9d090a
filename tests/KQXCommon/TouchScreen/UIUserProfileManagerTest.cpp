#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXCommon/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "KQXCommon/TouchScreen/UIManagers/UserLoginListener.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

namespace
{
class cLoginRecorder : public cUserLoginListener
{
public:
    void LoginResult(UWORD userId, bool success) override { mResults.push_back({userId, success}); }
    std::vector<std::pair<UWORD, bool>> mResults;
};

cUserProfile ActiveProfileWithout(eUserPermissions permission)
{
    cUserProfile profile;
    profile.SetActive(true);
    profile.SetPermission(false, permission);
    return profile;
}
} // namespace

TEST(UIUserProfileManagerTest, HolderMakesTheManagerWhenTheEnquiryCompletes)
{
    cUIManagerHolder::DeleteInstance();
    EXPECT_EQ(nullptr, cUIManagerHolder::Instance()->GetUserProfileManager());
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    cUIUserProfileManager* manager = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(nullptr, manager);
    // Nobody logged in: everything granted.
    EXPECT_TRUE(manager->NoUserLoggedIn());
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
        EXPECT_TRUE(manager->CurrentUserHasPermission(static_cast<eUserPermissions>(i)));
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    EXPECT_EQ(manager, cUIManagerHolder::Instance()->GetUserProfileManager());
    cUIManagerHolder::DeleteInstance();
}

TEST(UIUserProfileManagerTest, LoginsAnnounceTheChangedPermissions)
{
    cUIUserProfileManager manager("");
    const cUserProfile restricted = ActiveProfileWithout(USER_PERMISSION_EQ);
    manager.SetUserProfile(1, restricted);
    QSignalSpy initial(&manager, &cUIUserProfileManager::InitialLogin);
    QSignalSpy login(&manager, &cUIUserProfileManager::UserLogin);
    QSignalSpy changed(&manager, &cUIUserProfileManager::PermissionChanged);
    cLoginRecorder listener;

    // A wrong password, an inactive profile and an unknown user change nothing.
    cLogCapture log;
    EXPECT_FALSE(manager.LoginUser(1, restricted.GetPasswordDigest() + 1, &listener));
    EXPECT_FALSE(manager.LoginUser(2, cUserProfile().GetPasswordDigest(), &listener));
    EXPECT_FALSE(manager.LoginUser(10, 0, &listener));
    EXPECT_TRUE(log.Contains("Unknown User ID 10"));
    EXPECT_TRUE(manager.NoUserLoggedIn());

    // The first login announces all fifty permissions.
    EXPECT_TRUE(manager.LoginUser(1, restricted.GetPasswordDigest(), &listener));
    EXPECT_EQ(1, initial.count());
    EXPECT_EQ(1, login.count());
    ASSERT_EQ(NUMBER_OF_USER_PERMISSIONS, changed.count());
    EXPECT_FALSE(changed.at(USER_PERMISSION_EQ).at(0).toBool());
    EXPECT_FALSE(manager.CurrentUserHasPermission(USER_PERMISSION_EQ));

    // Again the same user: only UserLogin.
    changed.clear();
    EXPECT_TRUE(manager.LoginUser(1, restricted.GetPasswordDigest(), nullptr));
    EXPECT_EQ(2, login.count());
    EXPECT_EQ(0, changed.count());

    // To the administrator: only the flag that differs.
    EXPECT_TRUE(manager.LoginUser(0, manager.GetUserProfile(0).GetPasswordDigest(), nullptr));
    ASSERT_EQ(1, changed.count());
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(USER_PERMISSION_EQ, changed.at(0).at(1).value<eUserPermissions>());
    EXPECT_EQ(1, initial.count());

    const std::vector<std::pair<UWORD, bool>> expected = {{1, false}, {2, false}, {10, false}, {1, true}};
    EXPECT_EQ(expected, listener.mResults);
}
