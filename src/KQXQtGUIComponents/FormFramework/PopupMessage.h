#pragma once

#include "KQXQtGUIComponents/FormFramework/MessageResult.h"
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "QtGUIComponents/Widgets/PopupMessageInterface.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QPushButton;
class cLayeredParent;
class cTextDisplay;
struct sPopupButton;

// The confirmation and warning popup of the touch screen: a title, message lines and up to
// four result buttons, centred on its form's area (local layer) or the screen (global
// layer). Made once, shown and hidden as often as needed. GUI thread only.
class cPopupMessage : public cSquishableWidget, public cHelpLinkedObject, public cPopupMessageInterface
{
    Q_OBJECT
public:
    // buttons: four entries, read up to the first empty one. icon 0 is the warning icon.
    cPopupMessage(cLayeredParent* parent, const QString& title, const QString& message, const sPopupButton* buttons,
                  int icon, bool localLayer, bool blocking, QObject* receiver, bool progressBar);
    ~cPopupMessage() override = default;

    // The form framework's maker behind cPopupMessageInterface::MakeWarning.
    static cPopupMessageInterface* MakeWarning(cLayeredParent* parent, const QString& title, const QString& message,
                                               bool onGlobalLayer, bool blocking);

    void Hide() override;
    bool IsDisplayed() const override { return mDisplayed; }
    QWidget* GetPopupWidget() override { return this; }
    void SetHideOnResult(bool hide) { mHideOnResult = hide; }
    void SetCloseOnOutsideTouch(bool close) { mCloseOnOutsideTouch = close; }
    void SetSize(int width, int height);
    QRect GetGeometry() const { return mGeometry; }
    bool IsOnLocalLayer() const { return mLocalLayer; }
    bool IsBlocking() const { return mBlocking; }
    QString GetTitle() const { return mTitle; }
    QStringList GetMessageLines() const { return mLines; }
    QStringList GetButtonCaptions() const;

signals:
    void PopupResult(cPopupMessage* Source, eMessageResult Result);

public slots:
    void Display(eUILayer layer) override;
    void Display();
    void ExternalCloseRequest(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void ReportPositiveAction();
    void ReportNegativeAction();
    void ReportNoAction();
    void ReportCustomAction();

private:
    void Report(eMessageResult result);
    void Centre();

    cLayeredParent* mParent;
    bool mLocalLayer;
    bool mBlocking;
    bool mHideOnResult = false;
    bool mCloseOnOutsideTouch = false;
    bool mDisplayed = false;
    QSize mAreaSize;
    QSize mPopupSize;
    QRect mGeometry;
    QPixmap mBackground;
    QString mTitle;
    QStringList mLines;
    cTextDisplay* mTitleLabel;
    QList<cTextDisplay*> mMessageLabels;
    QList<QPushButton*> mButtons;
};
