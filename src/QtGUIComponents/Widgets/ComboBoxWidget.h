#pragma once

#include <QComboBox>

// A combo box that reports its open list, so that a driver can treat the open list as the
// user holding the control.
class cComboBoxWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit cComboBoxWidget(QWidget* parent);
    ~cComboBoxWidget() override = default;

    bool IsConnectedToExternalControl() const { return mConnectedToExternalControl; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void UserControl(bool Value);

public slots:
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();

private:
    bool mConnectedToExternalControl = false;
};
