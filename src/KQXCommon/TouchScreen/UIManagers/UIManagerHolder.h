#pragma once

#include <QObject>

class cUIUserProfileManager;

// Holds the touch-screen's UI managers for one application life. Created on first use;
// the managers themselves appear once the connected system has answered.
class cUIManagerHolder : public QObject
{
    Q_OBJECT
public:
    static cUIManagerHolder* Instance();
    static cUIManagerHolder* ExistingInstance();
    static void DeleteInstance();

    // The connected system answered its first enquiry: the managers are created now.
    void InitialEnquiryComplete();
    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    void CreateImageCaches();
    int GetImageCacheGeneration() const { return mImageCacheGeneration; }

    // Null until the initial enquiry is complete; owned by the holder.
    cUIUserProfileManager* GetUserProfileManager() const { return mUserProfileManager; }

    void UpdateMixerConfiguration(bool rebuild);
    void UpdateInputConfiguration();

signals:
    void MixerConfigurationChanged(bool rebuild);
    void InputConfigurationChanged();

private:
    cUIManagerHolder() = default;
    ~cUIManagerHolder() override;

    bool mInitialEnquiryComplete = false;
    int mImageCacheGeneration = 0;
    cUIUserProfileManager* mUserProfileManager = nullptr;
};
