#include "QtGUIComponents/Widgets/ComboBoxWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

cComboBoxWidget::cComboBoxWidget(QWidget* parent) : QComboBox(parent)
{
}

void cComboBoxWidget::showPopup()
{
    QComboBox::showPopup();
    emit UserControl(true);
}

void cComboBoxWidget::hidePopup()
{
    QComboBox::hidePopup();
    emit UserControl(false);
}

void cComboBoxWidget::ConnectedToExternalControl()
{
    mConnectedToExternalControl = true;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cComboBoxWidget::DisconnectedFromExternalControl()
{
    mConnectedToExternalControl = false;
    cDrawingUtility::ThreadSafeUpdate(this);
}
