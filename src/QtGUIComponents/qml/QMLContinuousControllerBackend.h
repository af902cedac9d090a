#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/qml/QMLUserControl.h"

class cQtSignalSlotContinuousControllerDriver;

// The back end of one continuous QML control (a fader, a rotary, a send level): owns the
// driver named after the control, shows its value to QML as 0..1 and as the raw network value,
// and lets the owner link the driver's parameters.
class cQMLContinuousControllerBackend : public cQMLUserControl
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY ValueChanged)
    Q_PROPERTY(int network_value READ networkValue WRITE SetNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(double zeroValue READ zeroValue NOTIFY zeroValueChanged)
    Q_PROPERTY(UWORD range READ range NOTIFY rangeChanged)
public:
    cQMLContinuousControllerBackend(const char* netObjectName, const cControlData& controlData, UWORD min,
                                    UWORD max, bool levelType);
    ~cQMLContinuousControllerBackend() override;

    double value() const;
    int networkValue() const;
    // Where raw 0x8000 (unity, centre) sits in the range, for a control drawn from that point.
    double zeroValue() const;
    UWORD range() const;

    cQtSignalSlotContinuousControllerDriver* GetDriver() const { return mDriver; }
    // The driver's net-object name, null without a driver or net object.
    const char* GetNetObjectName() const;

    // source -> the driver's value.
    void Link(const char* sourcePath, UWORD sourceParameter, bool remove, bool bidirectional);
    // source -> the driver's range.
    void LinkRange(const char* sourcePath, UWORD sourceParameter, bool remove);
    // The driver's value -> destination.
    void ReverseLink(const char* destinationPath, UWORD destinationParameter, bool remove, bool bidirectional);
    // The driver's range -> destination.
    void ReverseLinkRange(const char* destinationPath, UWORD destinationParameter, bool remove);

    // Deletes the driver early; the back end then reads 0 and forwards nothing.
    void ReleaseDriver();

signals:
    void ValueChanged(float Value);
    void zeroValueChanged(double arg);
    void ValuePropertyChanged();
    void rangeChanged();

public slots:
    void requestToggleExternalControl();
    void setValue(double arg);
    void SetValue(double arg);
    void SetNetworkValue(int arg);
    void setRange(UWORD Min, UWORD Max, bool LevelType);
    // Only on a screen without external control, where the look does not follow a connection.
    void requstDisplayAsConnectedToExternalControl();
    void requstDisplayAsDisconnectedFromExternalControl();

private:
    cQtSignalSlotContinuousControllerDriver* mDriver;
};
