#pragma once

// Expander-link location, device and unit type; the expander model gives their values.
// Declared here with their underlying type only, so the callback interface can name them.
enum eVarlinLocation : int;
enum eVarlinDevice : int;
enum eVarlinUnitType : int;

// What the expander-link status managers tell the application about device changes.
class cVarlinStatusManagerParent
{
public:
    // Before a device's presence or card fit changes; the result is not used.
    virtual bool VarlinStatusNotify(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType) = 0;
    // After the change has been stored.
    virtual void VarlinDeviceStatusChanged(eVarlinLocation location, eVarlinDevice device,
                                           eVarlinUnitType unitType) = 0;

protected:
    ~cVarlinStatusManagerParent() = default;
};
