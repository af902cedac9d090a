#include "KQXQtGUIComponents/FormFramework/PopupMessage.h"

#include "KQXQtGUIComponents/FormFramework/PopupButton.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/LayeredParent.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QPainter>
#include <QPushButton>

namespace
{
constexpr int MAX_BUTTONS = 4;

int ButtonWidth(int nominal, double s)
{
    if (80 * s > nominal)
        return static_cast<int>(84 * s);
    if (106 * s > nominal)
        return static_cast<int>(110 * s);
    if (136 * s > nominal)
        return static_cast<int>(140 * s);
    return static_cast<int>(180 * s);
}

int RoundUpToEven(int value)
{
    return value + (value & 1);
}
} // namespace

cPopupMessage::cPopupMessage(cLayeredParent* parent, const QString& title, const QString& message,
                             const sPopupButton* buttons, int /*icon*/, bool localLayer, bool blocking,
                             QObject* receiver, bool /*progressBar*/)
    : cSquishableWidget(dynamic_cast<QWidget*>(parent)), mParent(parent), mLocalLayer(localLayer),
      mBlocking(blocking), mTitle(title)
{
    SetSquishName(title.endsWith(QStringLiteral("Popup")) ? title : title + QStringLiteral("Popup"));
    hide();
    const double s = GetScreenScalingFactor();
    mAreaSize = localLayer ? QSize(static_cast<int>(790 * s), static_cast<int>(600 * s))
                           : QSize(static_cast<int>(1024 * s), static_cast<int>(768 * s));

    mTitleLabel = new cTextDisplay(title, sTextStyle(), this);
    mTitleLabel->setObjectName(QStringLiteral("Title Label"));
    mTitleLabel->move(static_cast<int>(8 * s), static_cast<int>(8 * s));
    mTitleLabel->resize(mTitleLabel->sizeHint());
    const int headerWidth = static_cast<int>(16 * s + mTitleLabel->sizeHint().width());

    mLines = message.split(QLatin1Char('\n'));
    const int lineHeight = static_cast<int>(24 * s);
    const int textHeight = lineHeight * mLines.size();
    int textWidth = headerWidth;
    for (int i = 0; i < mLines.size(); ++i)
    {
        cTextDisplay* label = new cTextDisplay(mLines.at(i), sTextStyle(), this);
        label->setObjectName(QStringLiteral("Message Label Line %1").arg(i + 1));
        label->resize(label->sizeHint().width(), lineHeight);
        textWidth = qMax(textWidth, static_cast<int>(20 * s + label->width()));
        mMessageLabels.append(label);
    }

    int rowWidth = static_cast<int>(10 * s);
    int buttonsWidth = 0;
    for (int i = 0; buttons != nullptr && i < MAX_BUTTONS && !(buttons[i] == PopupButtonEmpty); ++i)
    {
        const sPopupButton& entry = buttons[i];
        QPushButton* button = new QPushButton(entry.Caption, this);
        button->setObjectName(entry.Caption + QStringLiteral(" Button"));
        button->setFixedSize(ButtonWidth(entry.Width, s), static_cast<int>(30 * s));
        switch (entry.Result)
        {
        case MESSAGE_RESULT_POSITIVE_ACTION:
            connect(button, &QPushButton::released, this, &cPopupMessage::ReportPositiveAction);
            break;
        case MESSAGE_RESULT_NEGATIVE_ACTION:
            connect(button, &QPushButton::released, this, &cPopupMessage::ReportNegativeAction);
            break;
        case MESSAGE_RESULT_NO_ACTION:
            connect(button, &QPushButton::released, this, &cPopupMessage::ReportNoAction);
            break;
        case MESSAGE_RESULT_CUSTOM_ACTION:
            connect(button, &QPushButton::released, this, &cPopupMessage::ReportCustomAction);
            break;
        default:
            break;
        }
        rowWidth += static_cast<int>(10 * s) + button->width();
        buttonsWidth += button->width();
        mButtons.append(button);
    }
    mHideOnResult = !mButtons.isEmpty();

    int width = qMax(textWidth, rowWidth);
    if (width < 300 * s)
        width = static_cast<int>(300 * s);
    const int height = textHeight <= 100 * s ? static_cast<int>(200 * s) : static_cast<int>(100 * s + textHeight);
    mPopupSize = QSize(RoundUpToEven(width), RoundUpToEven(height));
    resize(mPopupSize);

    const int n = mLines.size();
    int top = n % 2 == 0 ? mPopupSize.height() / 2 - (n / 2) * lineHeight
                         : mPopupSize.height() / 2 - ((n - 1) / 2) * lineHeight - lineHeight / 2;
    for (cTextDisplay* label : qAsConst(mMessageLabels))
    {
        label->move(mPopupSize.width() / 2 - label->width() / 2, top);
        top += lineHeight;
    }
    if (!mButtons.isEmpty())
    {
        const int buttonTop = static_cast<int>((mPopupSize.height() - static_cast<int>(30 * s)) - 10 * s);
        const int gap = (mPopupSize.width() - buttonsWidth) / (mButtons.size() + 1);
        int left = gap;
        for (QPushButton* button : qAsConst(mButtons))
        {
            button->move(left, buttonTop);
            left += button->width() + gap;
        }
    }

    Centre();
    mBackground = cGraphicsFactory::Instance()->GetPanelBackground(mPopupSize, QStringLiteral("DEFAULT"));

    QObject* resultReceiver = receiver != nullptr ? receiver : parentWidget();
    // Receivers take results by signature; one without the slot gets no connection.
    if (!mButtons.isEmpty() && resultReceiver != nullptr &&
        resultReceiver->metaObject()->indexOfSlot("PopupResult(cPopupMessage*,eMessageResult)") >= 0)
        connect(this, SIGNAL(PopupResult(cPopupMessage*, eMessageResult)), resultReceiver,
                SLOT(PopupResult(cPopupMessage*, eMessageResult)));
}

cPopupMessageInterface* cPopupMessage::MakeWarning(cLayeredParent* parent, const QString& title,
                                                   const QString& message, bool onGlobalLayer, bool blocking)
{
    return new cPopupMessage(parent, title, message, PopupButtonsOK, 0, !onGlobalLayer, blocking, nullptr, false);
}

QStringList cPopupMessage::GetButtonCaptions() const
{
    QStringList captions;
    for (const QPushButton* button : mButtons)
        captions << button->text();
    return captions;
}

void cPopupMessage::Centre()
{
    mGeometry = QRect(QPoint((mAreaSize.width() - mPopupSize.width()) / 2, (mAreaSize.height() - mPopupSize.height()) / 2),
                      mPopupSize);
}

void cPopupMessage::SetSize(int width, int height)
{
    mAreaSize = QSize(width, height);
    Centre();
}

void cPopupMessage::Display(eUILayer layer)
{
    if (mParent == nullptr)
        return;
    if (mLocalLayer)
        mParent->AddToLocalLayer(this, mGeometry, layer, mBlocking);
    else
        mParent->AddToGlobalLayer(this, mGeometry, layer, mBlocking);
    mDisplayed = true;
}

void cPopupMessage::Display()
{
    Display(UI_LAYER_13);
}

void cPopupMessage::Hide()
{
    if (mParent == nullptr)
        return;
    if (mLocalLayer)
        mParent->RemoveFromLocalLayer(this);
    else
        mParent->RemoveFromGlobalLayer(this);
    mDisplayed = false;
}

void cPopupMessage::ExternalCloseRequest(QPoint position)
{
    if (mCloseOnOutsideTouch && !mGeometry.contains(position))
        ReportNoAction();
}

void cPopupMessage::paintEvent(QPaintEvent* /*event*/)
{
    if (mBackground.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(QPoint(0, 0), size()), mBackground);
}

void cPopupMessage::Report(eMessageResult result)
{
    emit PopupResult(this, result);
    if (mHideOnResult)
        Hide();
}

void cPopupMessage::ReportPositiveAction()
{
    Report(MESSAGE_RESULT_POSITIVE_ACTION);
}

void cPopupMessage::ReportNegativeAction()
{
    Report(MESSAGE_RESULT_NEGATIVE_ACTION);
}

void cPopupMessage::ReportNoAction()
{
    Report(MESSAGE_RESULT_NO_ACTION);
}

void cPopupMessage::ReportCustomAction()
{
    Report(MESSAGE_RESULT_CUSTOM_ACTION);
}
