#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <atomic>
#include <string>
#include <vector>

class cApplicationBase;
class cAudioDriver;
class cChannelGRMeterDisplay;
class cRadioSwitchManager;
class cSurfaceHardwareDiscoveryBase;
class cSurfaceLEDDriver;
class cSurfaceMeterDisplayDriver;
class cSurfaceRGBLEDDriver;
class cSwitchDriver;

// Colour of a strip LCD's backlight: bits 0-2 are red, green and blue.
enum eLCDBacklightColours : UBYTE
{
    LCD_BACKLIGHT_OFF = 0,
    LCD_BACKLIGHT_RED,
    LCD_BACKLIGHT_GREEN,
    LCD_BACKLIGHT_YELLOW,
    LCD_BACKLIGHT_BLUE,
    LCD_BACKLIGHT_PURPLE,
    LCD_BACKLIGHT_LIGHT_BLUE,
    LCD_BACKLIGHT_WHITE,
};

// Where one strip's keys, LEDs, meters and backlight sit in the panel images.
struct sSurfaceStripMap
{
    UBYTE mBank;
    UBYTE mKeyByte;
    UWORD mLEDByte;
    UWORD mMeterByte;
    UWORD mGainReductionByte;
    UWORD mPeakByte;
    UBYTE mPeakMask;
    UWORD mGateByte;
    UBYTE mGateMask;
    UWORD mDCAByte;
    UBYTE mDCAMask;
    UWORD mBacklightByte;
    bool mBacklightHigh;
    UWORD mRotaryLEDByte;
    bool mRotaryLEDHigh;
};

// The front panel's keys, LEDs, bar meters and strip backlights, as two active-low byte
// images: the LED image (what the panel shows) and the switch image (which keys are down).
// It makes a named driver and net object for every strip key, LED and meter and for every
// key, LED, radio group and user key of the front panel. Without a
// device the images are never exchanged: every key reads released and the LED image is the
// model of what the panel would show.
class cSwitchLEDUSBDriver : public cUSBDriverBase
{
public:
    static constexpr int LED_IMAGE_SIZE = 253;
    static constexpr int SWITCH_IMAGE_SIZE = 52;
    static constexpr UBYTE PRIORITY = 32;
    static constexpr UBYTE PERIOD = 1;

    // The application answers the encoder function keys' permission question.
    cSwitchLEDUSBDriver(const cSurfaceHardwareDiscoveryBase& discovery, cUSBManager* manager, bool compact,
                        cApplicationBase* application = nullptr);
    ~cSwitchLEDUSBDriver() override;

    bool USBSetup() override;
    void USBReturn() override {}

    // True while the key's bits are down; positions outside the image never read pressed.
    bool GetSwitch(UBYTE byte, UBYTE mask) const;
    // Positions outside the image are ignored (placeholder controls rely on it).
    void SetLED(UWORD byte, UBYTE mask, bool on);
    void SetRGBLED(UWORD byte, bool high, UBYTE colour);

    SLONG GetMeterIndex(UBYTE meter) const;
    SLONG SetMeterLEDs(UBYTE meter, UBYTE level, UBYTE peak);
    void SetGRMeterLEDs(UBYTE strip, UBYTE count);
    void SetLCDisplayColour(UBYTE strip, eLCDBacklightColours colour);
    void SetChannelPeakLED(UBYTE strip, bool on);

    // Disabled keys read no presses and show dark; disabled LEDs show dark.
    void SetHPFSwitchEnabled(bool enabled);
    void SetLPFSwitchEnabled(bool enabled);
    // 48V and Pad.
    void SetPreampSwitchesEnabled(bool enabled);
    // Polarity and the Preamp Peak LED.
    void SetPolarityControlsEnabled(bool enabled);
    // PEQ In and Width Shift.
    void SetPEQSwitchesEnabled(bool enabled);

    bool IsCompactSurface() const { return mCompact; }
    void SetSurfaceLocked(bool locked) { mSurfaceLocked = locked; }
    bool IsSurfaceLocked() const { return mSurfaceLocked; }
    void SetTalkSwitchLatching(UBYTE) {}

    UBYTE GetStripCount() const { return mStripCount; }
    const sSurfaceStripMap* GetStripMap(UBYTE strip) const;
    // Strip s's map as the model's rule gives it; false for an unknown model or strip.
    static bool BuildStripMap(ULONG unitType, UBYTE strip, sSurfaceStripMap* entry);

    // What a device report writes: a key goes down (pressed) or up.
    void SetSwitchImageBits(UBYTE byte, UBYTE mask, bool pressed);
    UBYTE GetLEDImageByte(UWORD byte) const;
    UBYTE GetSwitchImageByte(UBYTE byte) const;

    // The per-strip drivers, by strip from 0; null beyond the strip count.
    cSwitchDriver* GetSelectSwitch(UBYTE strip) const { return StripDriver(mSelectSwitches, strip); }
    cSwitchDriver* GetPAFLSwitch(UBYTE strip) const { return StripDriver(mPAFLSwitches, strip); }
    cSwitchDriver* GetMuteSwitch(UBYTE strip) const { return StripDriver(mMuteSwitches, strip); }
    cSwitchDriver* GetMixSwitch(UBYTE strip) const { return StripDriver(mMixSwitches, strip); }
    cSurfaceLEDDriver* GetMixSwitchLED(UBYTE strip) const { return StripDriver(mMixSwitchLEDs, strip); }
    cSurfaceLEDDriver* GetDCAMuteLED(UBYTE strip) const { return StripDriver(mDCAMuteLEDs, strip); }
    cSurfaceMeterDisplayDriver* GetChannelMeter(UBYTE strip) const { return StripDriver(mChannelMeters, strip); }
    cSurfaceRGBLEDDriver* GetRotaryLED(UBYTE strip) const { return StripDriver(mRotaryLEDs, strip); }
    cSurfaceLEDDriver* GetGateActiveLED(UBYTE strip) const { return StripDriver(mGateActiveLEDs, strip); }
    cChannelGRMeterDisplay* GetGRMeter(UBYTE strip) const { return StripDriver(mGRMeters, strip); }
    cSurfaceMeterDisplayDriver* GetMainMeter(int which) const;

    // The front-panel objects by object name; null when this surface has none of the name.
    cSwitchDriver* GetPanelSwitch(const char* objectName) const;
    cSurfaceLEDDriver* GetPanelLED(const char* objectName) const;
    cSurfaceRGBLEDDriver* GetPanelRGBLED(const char* objectName) const;
    cRadioSwitchManager* GetRadioSwitchManager(const char* objectName) const;
    // The user keys, from 0; null beyond the surface's count.
    cSwitchDriver* GetUserSwitch(UBYTE key) const { return key < mUserSwitches.size() ? mUserSwitches[key] : nullptr; }
    cSurfaceRGBLEDDriver* GetUserLED(UBYTE key) const { return key < mUserLEDs.size() ? mUserLEDs[key] : nullptr; }
    UBYTE GetUserKeyCount() const { return static_cast<UBYTE>(mUserSwitches.size()); }
    // Every front-panel object name in creation order, the user keys last.
    std::vector<std::string> GetPanelObjectNames() const;

private:
    template <typename T> T* StripDriver(const std::vector<T*>& drivers, UBYTE strip) const
    {
        return strip < drivers.size() ? drivers[strip] : nullptr;
    }
    void InitDriversForChannels(ULONG unitType);
    void CreatePanelObjects(ULONG unitType, cApplicationBase* application);
    cAudioDriver* FindPanelDriver(const char* objectName, int kind) const;
    void SetPanelSwitchEnabled(const char* objectName, bool enabled);

    struct sPanelObject
    {
        int mKind;
        cAudioDriver* mDriver;
        cRadioSwitchManager* mManager;
    };

    const cSurfaceHardwareDiscoveryBase& mDiscovery;
    // Written on the dispatch thread, read by the USB service with a real device.
    std::atomic<UBYTE> mLEDImage[LED_IMAGE_SIZE];
    std::atomic<UBYTE> mSwitchImage[SWITCH_IMAGE_SIZE];
    UBYTE mStripCount = 0;
    std::vector<cSwitchDriver*> mSelectSwitches;
    std::vector<cSwitchDriver*> mPAFLSwitches;
    std::vector<cSwitchDriver*> mMuteSwitches;
    std::vector<cSwitchDriver*> mMixSwitches;
    std::vector<cSurfaceLEDDriver*> mMixSwitchLEDs;
    std::vector<cSurfaceLEDDriver*> mDCAMuteLEDs;
    std::vector<cSurfaceMeterDisplayDriver*> mChannelMeters;
    std::vector<cSurfaceRGBLEDDriver*> mRotaryLEDs;
    std::vector<cSurfaceLEDDriver*> mGateActiveLEDs;
    std::vector<cChannelGRMeterDisplay*> mGRMeters;
    cSurfaceMeterDisplayDriver* mMainMeters[3] = {};
    // In creation order; destroyed in the same order.
    std::vector<sPanelObject> mPanelObjects;
    std::vector<cSwitchDriver*> mUserSwitches;
    std::vector<cSurfaceRGBLEDDriver*> mUserLEDs;
    std::vector<sSurfaceStripMap> mStripMap;
    bool mSurfaceLocked = false;
    bool mCompact;
};
