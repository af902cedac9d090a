#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/EthernetSwitchSetup.h"
#include "KQXCommon/RoleProfile.h"
#include "KQXCommon/SurfaceRoleManager.h"
#include "KQXCommon/SurfaceUserIdentification.h"
#include "KQXCommon/SurfaceUserRoleInterface.h"
#include "JXNet/Core/SysBuild.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace
{
class cFakeSurface : public cSurfaceUserRoleInterface
{
public:
    void SetSurfaceLocked(bool locked) override { mLocked.push_back(locked); }
    void UserChanged() override { ++mUserChanged; }
    void RoleChanged() override { ++mRoleChanged; }
    void RoleProfileChanged() override { ++mRoleProfileChanged; }

    std::vector<bool> mLocked;
    int mUserChanged = 0;
    int mRoleChanged = 0;
    int mRoleProfileChanged = 0;
};

// Records the hooks the log-in sequence calls, in order, then runs the surface's own.
class cRecordingUserIdentification : public cSurfaceUserIdentification
{
public:
    using cSurfaceUserIdentification::cSurfaceUserIdentification;

    void UserIDChanged(UWORD id, bool sameUserAgain) override
    {
        mCalls.push_back("UserIDChanged(" + std::to_string(id) + (sameUserAgain ? ",true)" : ",false)"));
        cSurfaceUserIdentification::UserIDChanged(id, sameUserAgain);
    }
    void LoginStateChanged(bool loggedIn) override
    {
        mCalls.push_back(loggedIn ? "LoginStateChanged(true)" : "LoginStateChanged(false)");
        cSurfaceUserIdentification::LoginStateChanged(loggedIn);
    }
    void ProfileUpdated(UWORD id) override { mCalls.push_back("ProfileUpdated(" + std::to_string(id) + ")"); }
    void AllProfilesReceived() override
    {
        mCalls.push_back("AllProfilesReceived");
        cSurfaceUserIdentification::AllProfilesReceived();
    }

    std::vector<std::string> mCalls;
};

// What reached the recorder on one method, leaving out the registry's own notices.
std::vector<cJXNetMessage> ReceivedOn(cRecordingObject& recorder, UWORD method)
{
    std::vector<cJXNetMessage> found;
    for (const cJXNetMessage& m : recorder.Received())
        if (m.mMethod == method)
            found.push_back(m);
    return found;
}

cUserProfile MakeProfile(const char* name, bool active, const char* password = "", UWORD scene = 0xFFFF)
{
    cUserProfile profile;
    profile.SetName(name);
    profile.SetActive(active);
    profile.SetPasswordDigest(EncryptPasswordText(password));
    profile.SetUserScene(scene);
    return profile;
}
} // namespace

class UserIdentification : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        InitSyscall(0, true); // with a system builder, so the links can be queued
        mIdentification = std::make_unique<cRecordingUserIdentification>(&mSurface, nullptr, "User Profile Manager");
        mIdentification->Initialise();
    }
    void TearDown() override
    {
        mIdentification.reset();
        mSubscriber.reset();
        cRegistryFixture::TearDown();
    }

    void SendProfile(UWORD id, const cUserProfile& profile)
    {
        cJXNetMessage message = MakeMessage(mIdentification->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + 2 + id));
        profile.PackJXNetMessage(message);
        Send(message);
        Drain();
    }
    void SendAllProfiles(UWORD count = 10)
    {
        for (UWORD id = 0; id < count; ++id)
            SendProfile(id, MakeProfile(("User" + std::to_string(id)).c_str(), id != 4, "secret"));
    }
    void Login(UWORD id)
    {
        cJXNetMessage message = MakeMessage(mIdentification->GetHandle(), PARAMETER_BASE, 2);
        message.SetUWORD(id, 0);
        Send(message);
        Drain();
    }
    void Subscribe(UWORD parameter, bool sync = false)
    {
        if (!mSubscriber)
            mSubscriber = std::make_unique<cRecordingObject>("Subscriber");
        cJXNetMessage request = MakeMessage(mIdentification->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(mSubscriber->GetHandle(), 2);
        request.SetUWORD(parameter, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(sync ? 1 : 0, 9);
        Send(request);
        Drain();
    }

    cLogCapture mLog;
    cFakeSurface mSurface;
    std::unique_ptr<cRecordingUserIdentification> mIdentification;
    std::unique_ptr<cRecordingObject> mSubscriber;
};

TEST_F(UserIdentification, StartsLockedWithUserZeroStoredAndQueuesTheProfileLinks)
{
    EXPECT_EQ(std::vector<bool>{true}, mSurface.mLocked);
    EXPECT_EQ(0, mIdentification->GetLastUserID());
    EXPECT_EQ(0, mIdentification->GetPreviousUserID());
    EXPECT_EQ(0xFFFF, mIdentification->GetCurrentUserID());
    // Ten profile links and the scene-manager link.
    EXPECT_EQ(11u, GetSystemBuilder()->GetRequested());
}

TEST_F(UserIdentification, LoginSequences)
{
    struct sCase
    {
        const char* mName;
        std::vector<UWORD> mLogins;
        std::vector<std::string> mCalls;
        UWORD mPrevious;
    };
    const std::vector<sCase> cases = {
        {"user 3 at start", {3}, {"UserIDChanged(3,false)", "LoginStateChanged(true)"}, 0xFFFF},
        {"user 0 at start", {0}, {"UserIDChanged(0,true)", "LoginStateChanged(true)"}, 0xFFFF},
        {"user 0 again", {0, 0}, {"UserIDChanged(0,true)", "LoginStateChanged(true)"}, 0},
        {"user 2 then 5", {2, 5}, {"UserIDChanged(2,false)", "LoginStateChanged(true)", "UserIDChanged(5,false)"}, 2},
        {"invalid id", {10}, {}, 0},
        {"inactive id", {4}, {}, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        TearDown();
        SetUp();
        SendAllProfiles();
        Subscribe(PARAMETER_BASE);
        mIdentification->mCalls.clear();
        for (UWORD id : c.mLogins)
            Login(id);
        EXPECT_EQ(c.mCalls, mIdentification->mCalls);
        EXPECT_EQ(c.mPrevious, mIdentification->GetPreviousUserID());
        // The log-in request reaches the subscribers whether or not it was accepted.
        EXPECT_EQ(c.mLogins.size(), ReceivedOn(*mSubscriber, PARAMETER_BASE).size());
    }
    EXPECT_TRUE(mLog.Contains("User ID 4 Profile is not active"));
    mLog.Clear();
    Login(10);
    EXPECT_TRUE(mLog.Contains("User ID 10 is not valid"));
    EXPECT_EQ(0xFFFF, mIdentification->GetCurrentUserID());
}

TEST_F(UserIdentification, LogInAnnouncesSceneUnlocksSurfaceAndLogsEvent)
{
    SendAllProfiles();
    SendProfile(6, MakeProfile("Ann", true, "pw", 42));
    Subscribe(PARAMETER_BASE + 12);
    Login(6);
    const auto received = ReceivedOn(*mSubscriber, PARAMETER_BASE + 12);
    ASSERT_EQ(1u, received.size());
    ASSERT_EQ(3, received[0].mLength);
    EXPECT_EQ(42, received[0].GetUWORD(0));
    EXPECT_EQ(0, received[0].GetUBYTE(2));
    EXPECT_TRUE(mLog.Contains("Ann logged in", 0));
    EXPECT_EQ((std::vector<bool>{true, false}), mSurface.mLocked);
    EXPECT_EQ(1, mSurface.mUserChanged);
    EXPECT_EQ(6, mIdentification->GetStoredUserID());
    // The digest is the user's secret: no report carries it.
    const std::string digest = std::to_string(EncryptPasswordText("pw"));
    for (const auto& report : mLog.Reports())
        EXPECT_EQ(std::string::npos, report.mText.find(digest));
}

TEST_F(UserIdentification, PermissionsWaitForAllProfilesAndTenthProfileLogsInUserWithoutPassword)
{
    SendProfile(0, MakeProfile("Admin", true));
    for (UWORD id = 1; id < 9; ++id)
        SendProfile(id, MakeProfile("U", true, "x"));
    EXPECT_EQ(0xFFFF, mIdentification->GetCurrentUserID());
    Login(1);
    EXPECT_EQ(1, mIdentification->GetCurrentUserID());
    EXPECT_FALSE(mIdentification->CurrentUserHasPermission(USER_PERMISSION_SHOW_MANAGER));
    EXPECT_EQ(nullptr, mIdentification->GetCurrentUserProfile());

    // Last user is now 1, who has a password: the tenth profile brings no automatic log-in.
    mIdentification->mCalls.clear();
    SendProfile(9, MakeProfile("U9", true, "x"));
    EXPECT_EQ(std::vector<std::string>{"AllProfilesReceived"}, mIdentification->mCalls);
    EXPECT_TRUE(mIdentification->CurrentUserHasPermission(USER_PERMISSION_SHOW_MANAGER));

    mIdentification->mCalls.clear();
    SendProfile(3, MakeProfile("U3", true));
    EXPECT_EQ(std::vector<std::string>{"ProfileUpdated(3)"}, mIdentification->mCalls);
}

TEST_F(UserIdentification, AutomaticLogInOnlyForActiveUserWithEmptyPassword)
{
    struct sCase
    {
        bool mActive;
        const char* mPassword;
        UWORD mExpected;
    };
    for (const sCase& c : {sCase{true, "", 0}, sCase{true, "                ", 0}, sCase{true, "pw", 0xFFFF},
                           sCase{false, "", 0xFFFF}})
    {
        TearDown();
        SetUp();
        SendProfile(0, MakeProfile("Admin", c.mActive, c.mPassword));
        for (UWORD id = 1; id < 10; ++id)
            SendProfile(id, MakeProfile("U", true, "x"));
        EXPECT_EQ(c.mExpected, mIdentification->GetCurrentUserID()) << c.mPassword << c.mActive;
    }
}

TEST_F(UserIdentification, SyncSendsCurrentAndPreviousUserAndShortLogInIsRefused)
{
    SendAllProfiles();
    Login(2);
    Login(5);
    Subscribe(PARAMETER_BASE, true);
    Subscribe(PARAMETER_BASE + 1, true);
    auto received = ReceivedOn(*mSubscriber, PARAMETER_BASE);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(5, received[0].GetUWORD(0));
    received = ReceivedOn(*mSubscriber, PARAMETER_BASE + 1);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(2, received[0].GetUWORD(0));

    mSubscriber->Clear();
    cJXNetMessage shortMessage = MakeMessage(mIdentification->GetHandle(), PARAMETER_BASE, 1);
    shortMessage.SetUBYTE(3, 0);
    Send(shortMessage);
    Drain();
    EXPECT_EQ(5, mIdentification->GetCurrentUserID());
    EXPECT_TRUE(ReceivedOn(*mSubscriber, PARAMETER_BASE).empty());
}

TEST(UserProfile, MessageFormRoundTripAndRefusals)
{
    cLogCapture log;
    cUserProfile profile = MakeProfile("Bob", true, "pw", 7);
    profile.SetDescription("Monitor engineer");
    profile.SetPermission(false, USER_PERMISSION_ROLES);
    cJXNetMessage message;
    profile.PackJXNetMessage(message);
    EXPECT_EQ(3 + 16 + 60, message.mLength);
    EXPECT_TRUE(cUserProfile::UnpackJXNetMessage(message) == profile);

    cUserProfile empty;
    empty.PackJXNetMessage(message);
    ASSERT_EQ(60, message.mLength);
    EXPECT_EQ(GetBlankPasswordDigest(), message.GetULONG(2));
    EXPECT_EQ(0xFFFF, message.GetUWORD(8));

    // Another version, and every cut of a valid message, give the inactive default.
    profile.PackJXNetMessage(message);
    message.SetUBYTE(2, 0);
    EXPECT_TRUE(cUserProfile::UnpackJXNetMessage(message) == cUserProfile());
    EXPECT_TRUE(log.Contains("Version mismatch 2"));
    profile.PackJXNetMessage(message);
    const UWORD full = message.mLength;
    for (UWORD length = 0; length < full; ++length)
    {
        message.mLength = length;
        EXPECT_FALSE(cUserProfile::UnpackJXNetMessage(message).IsActive()) << length;
    }

    cUserProfile a, b;
    std::string longText(154, 'x');
    a.SetDescription(longText.c_str());
    longText[99] = 'y';
    b.SetDescription(longText.c_str());
    EXPECT_TRUE(a != b);

    EXPECT_TRUE(a.HasPermission(USER_PERMISSION_UNNAMED));
    EXPECT_FALSE(a.HasPermission(static_cast<eUserPermissions>(50)));
    EXPECT_TRUE(log.Contains("Unknown permission 50"));
}

TEST(PasswordDigest, PaddingIsPartOfTheInputAndLongPasswordsAreRefused)
{
    cLogCapture log;
    EXPECT_EQ(EncryptPasswordText("abc"), EncryptPasswordText("abc             "));
    EXPECT_EQ(EncryptPasswordText(""), GetBlankPasswordDigest());
    EXPECT_EQ(EncryptPasswordText(""), BLANK_PASSWORD_HASH);
    EXPECT_EQ(EncryptPasswordText("                "), BLANK_PASSWORD_HASH);
    EXPECT_NE(EncryptPasswordText("abc"), EncryptPasswordText("abd"));
    EXPECT_NE(EncryptPasswordText("abcd"), EncryptPasswordText("dcba"));
    EXPECT_NE(EncryptPasswordText("a"), GetBlankPasswordDigest());
    EXPECT_EQ(0u, EncryptPasswordText("seventeen chars!!"));
    EXPECT_TRUE(log.Contains("Password is too long!"));
}

TEST(RoleProfile, MessageFormNameLimitAndVersion)
{
    cLogCapture log;
    cRoleProfile profile;
    EXPECT_EQ(0, profile.mStartScene);
    EXPECT_EQ(499, profile.mEndScene);
    profile.SetName("FrontOfHouse");
    EXPECT_STREQ("FrontOfH", profile.GetName());
    profile.mStartScene = 10;
    profile.mEndScene = 20;
    cJXNetMessage message;
    cRoleProfile::PackJXNetMessage(profile, message);
    ASSERT_EQ(5 + 8 + 1, message.mLength);
    const cRoleProfile back = cRoleProfile::UnpackJXNetMessage(message);
    EXPECT_FALSE(back != profile);
    // A name arriving without its terminator is cut at the message's end.
    message.mLength = 8;
    EXPECT_STREQ("Fro", cRoleProfile::UnpackJXNetMessage(message).GetName());

    message.SetUBYTE(2, 0);
    const cRoleProfile other = cRoleProfile::UnpackJXNetMessage(message);
    EXPECT_TRUE(log.Contains("Version mismatch"));
    EXPECT_FALSE(other != cRoleProfile());
}

class SurfaceRoleManager : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        InitSyscall(0, true);
        ASSERT_TRUE(mFolder.isValid());
        Build();
    }
    void TearDown() override
    {
        mManager.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }
    void Build()
    {
        mManager.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("surface.sram"), 64 * 1024, false,
                                                                false);
        mManager = std::make_unique<cSurfaceRoleManager>(&mSurface, mStorage.get());
    }
    void SendRoleProfile(UWORD start, UWORD end, const char* name)
    {
        cRoleProfile profile;
        profile.mStartScene = start;
        profile.mEndScene = end;
        profile.SetName(name);
        cJXNetMessage message = MakeMessage(mManager->GetHandle(), PARAMETER_BASE + 1);
        cRoleProfile::PackJXNetMessage(profile, message);
        Send(message);
        Drain();
    }

    QTemporaryDir mFolder;
    cLogCapture mLog;
    cFakeSurface mSurface;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cSurfaceRoleManager> mManager;
};

TEST_F(SurfaceRoleManager, IsSceneInRange)
{
    for (UWORD scene : {0, 499, 500, 65535})
        EXPECT_TRUE(mManager->IsSceneInRange(scene)) << scene;
    SendRoleProfile(10, 20, "Band");
    EXPECT_EQ(1, mSurface.mRoleProfileChanged);
    SendRoleProfile(10, 20, "Band");
    EXPECT_EQ(1, mSurface.mRoleProfileChanged);
    struct sCase
    {
        UWORD mScene;
        bool mInRange;
    };
    for (const sCase& c : {sCase{9, false}, sCase{10, true}, sCase{20, true}, sCase{21, false}, sCase{500, true}})
        EXPECT_EQ(c.mInRange, mManager->IsSceneInRange(c.mScene)) << c.mScene;
}

TEST_F(SurfaceRoleManager, RoleIsKeptAcrossLivesAndStatusMessagesAreChecked)
{
    EXPECT_EQ(0, mManager->GetCurrentRole());
    cJXNetMessage set = MakeMessage(mManager->GetHandle(), PARAMETER_BASE, 1);
    set.SetUBYTE(3, 0);
    Send(set);
    Drain();
    EXPECT_EQ(3, mManager->GetCurrentRole());
    EXPECT_EQ(1, mSurface.mRoleChanged);
    Build();
    EXPECT_EQ(3, mManager->GetCurrentRole());

    cRecordingObject asker("Asker");
    cJXNetMessage status = MakeMessage(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, 2, asker.GetHandle());
    status.SetUBYTE(2, 0);
    status.SetUBYTE(1, 1);
    Send(status);
    Drain();
    EXPECT_TRUE(mLog.Contains("Bad version number in cSurfaceRoleManager message, Version = 2"));
    EXPECT_EQ(3, mManager->GetCurrentRole());
    status.SetUBYTE(1, 0);
    Send(status);
    status.mLength = 1; // too short to hold the role
    Send(status);
    Send(MakeMessage(mManager->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, asker.GetHandle()));
    Drain();
    EXPECT_EQ(1, mManager->GetCurrentRole());
    const auto replies = asker.Received();
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(M_REPLY_OK, replies[0].mMethod);
    ASSERT_EQ(2, replies[0].mLength);
    EXPECT_EQ(1, replies[0].GetUBYTE(1));

    mManager->ResetRole();
    EXPECT_EQ(0, mManager->GetCurrentRole());
}
