#pragma once

#include "JXNet/Core/NetObjct.h"

#include <functional>

class cGPIOUnitManager;
class cIPCtlrManager;

// Holds a unit's managers of network remote controllers: 16 RC6, 16 RC8, 16 RC1 and 8 GPIO
// units. The unit's own holder creates them; this base deletes them.
class cIPCtlrManagerHolderBase : public cNetObject
{
public:
    static constexpr int NUMBER_OF_RC6 = 16;
    static constexpr int NUMBER_OF_RC8 = 16;
    static constexpr int NUMBER_OF_RC1 = 16;
    static constexpr int NUMBER_OF_GPIO_UNITS = 8;
    static constexpr int NUMBER_OF_SCENE_SAFES = NUMBER_OF_RC6 + NUMBER_OF_RC8 + NUMBER_OF_RC1;

    explicit cIPCtlrManagerHolderBase(const char* name);
    ~cIPCtlrManagerHolderBase() override;

    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void SetManagersEnabled(bool enabled);
    // One flag per RC6, RC8 and RC1 manager, in that order.
    void SetSceneSafes(const UBYTE* safes);

    cIPCtlrManager* GetRC6Manager(int index) const { return index >= 0 && index < NUMBER_OF_RC6 ? mRC6Managers[index] : nullptr; }
    cIPCtlrManager* GetRC8Manager(int index) const { return index >= 0 && index < NUMBER_OF_RC8 ? mRC8Managers[index] : nullptr; }
    cIPCtlrManager* GetRC1Manager(int index) const { return index >= 0 && index < NUMBER_OF_RC1 ? mRC1Managers[index] : nullptr; }
    cGPIOUnitManager* GetGPIOUnitManager(int index) const
    {
        return index >= 0 && index < NUMBER_OF_GPIO_UNITS ? mGPIOUnitManagers[index] : nullptr;
    }

protected:
    // Makes the RC6, RC8 and RC1 managers, named "<unit> RC6 Manager 01" and so on, with the
    // parameter count of their type (0 RC6, 1 RC8, 2 RC1).
    using tMakeRCManager = std::function<cIPCtlrManager*(const char* name, UBYTE type, UBYTE index, UWORD parameters)>;
    void MakeRCManagers(const char* unit, const UWORD (&parameters)[3], const tMakeRCManager& make);
    // Deletes every manager; a holder calls it before the helpers the managers listen to go.
    void DeleteManagers();

    virtual void MixerConfigurationUpdated() {}
    virtual void InputConfigurationUpdated() {}

    cIPCtlrManager* mRC6Managers[NUMBER_OF_RC6] = {};
    cIPCtlrManager* mRC8Managers[NUMBER_OF_RC8] = {};
    cIPCtlrManager* mRC1Managers[NUMBER_OF_RC1] = {};
    cGPIOUnitManager* mGPIOUnitManagers[NUMBER_OF_GPIO_UNITS] = {};
};
