#include "QtGUIComponents/Widgets/UIUtility.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QStringList>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
constexpr int kNearWidgetMargin = 20;
// The usual caption placement: above the control, 2 pixels apart.
constexpr int kLabelSpacing = 2;
constexpr int kLabelAbove = 0;

int Ascent(cTextDisplay* display)
{
    return display != nullptr ? display->GetAscent() : 0;
}

QSize HintOf(cTextDisplay* display)
{
    if (display == nullptr)
        return QSize(-1, -1);
    const QSize hint = display->sizeHint();
    return QSize(hint.width() < 0 ? -1 : hint.width(), hint.height() < 0 ? -1 : hint.height());
}
} // namespace

void cUIUtility::LayoutTwinTextDisplays(QRect area, cTextDisplay* value, cTextDisplay* units, eAlignment alignment)
{
    const QSize valueSize = HintOf(value);
    const QSize unitsSize = HintOf(units);
    const int valueAscent = Ascent(value);
    const int unitsAscent = Ascent(units);

    const int top = area.top() + (area.bottom() - area.top() - valueSize.height() + 1) / 2;
    int valueTop = top;
    int unitsTop = top;
    // The smaller font moves down so that both baselines meet.
    if (valueAscent < unitsAscent)
        valueTop += unitsAscent - valueAscent;
    else
        unitsTop += valueAscent - unitsAscent;

    int x = 0;
    switch (alignment)
    {
    case CENTRED:
        x = area.left() + (area.right() - area.left() - valueSize.width() - unitsSize.width() + 1) / 2;
        break;
    case LEFT:
        x = area.left();
        break;
    case RIGHT:
        x = area.right() - valueSize.width() - unitsSize.width() + 1;
        break;
    default:
        LogError(JX_HERE, "Unhandled enum value");
        break;
    }
    if (value != nullptr)
        value->setGeometry(x, valueTop, valueSize.width(), valueSize.height());
    if (units != nullptr)
        units->setGeometry(x + valueSize.width(), unitsTop, unitsSize.width(), unitsSize.height());
}

cTextDisplay* cUIUtility::AddLabelToWidget(QWidget* widget, const QString& labelText, const sTextStyle& style)
{
    cLabeledComponent* component = new cLabeledComponent(widget->parentWidget());
    component->setGeometry(widget->geometry());
    return component->Init(labelText, style, widget, kLabelSpacing, kLabelAbove);
}

cTextDisplay* cUIUtility::AddLabelToWidget(QWidget* widget, const QString& labelText, const sTextStyle& style,
                                           QSize size)
{
    cLabeledComponent* component = new cLabeledComponent(widget->parentWidget());
    component->setGeometry(widget->geometry());
    widget->setFixedSize(size);
    return component->Init(labelText, style, widget, kLabelSpacing, kLabelAbove);
}

QString cUIUtility::GetKeyboardButtonLabel(uint key)
{
    switch (key)
    {
    case Qt::Key_Tab:
        return QCoreApplication::translate("QCoreApplication", "Tab", "Keyboard");
    case Qt::Key_Backspace:
        return QCoreApplication::translate("QCoreApplication", "Backspace", "Keyboard");
    case Qt::Key_Return:
        return QCoreApplication::translate("QCoreApplication", "Return", "Keyboard");
    case Qt::Key_Shift:
        return QCoreApplication::translate("QCoreApplication", "Shift", "Keyboard");
    case Qt::Key_Control:
        return QCoreApplication::translate("QCoreApplication", "Ctrl", "Keyboard");
    case Qt::Key_Alt:
        return QCoreApplication::translate("QCoreApplication", "Alt", "Keyboard");
    case Qt::Key_CapsLock:
        return QCoreApplication::translate("QCoreApplication", "Caps", "Keyboard");
    default:
        break;
    }
    if (key >= 32 && key <= 126)
        return QString(QChar(static_cast<ushort>(key)));
    LogError(JX_HERE, "%d is an unknown key Id", static_cast<int>(key));
    return QString();
}

int cUIUtility::DistanceFromRect(QPoint point, QRect rect)
{
    return GetRectDistance(point, rect).mDistance;
}

sRectDistance cUIUtility::GetRectDistance(QPoint point, QRect rect)
{
    sRectDistance result;
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
    {
        result.mDistance = result.mNearestX = result.mNearestY = INT_MAX;
        return result;
    }
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    const int dx = point.x() - x1;
    const int dy = point.y() - y1;
    if (rect.contains(point))
    {
        result.mNearestX = dx;
        result.mNearestY = dy;
        return result;
    }
    result.mNearestX = std::clamp(dx, 0, w - 1);
    result.mNearestY = std::clamp(dy, 0, h - 1);
    // Outside, the rectangle counts as the half-open area up to (x1 + w, y1 + h).
    const bool left = point.x() < x1;
    const bool right = point.x() > x1 + w;
    const bool above = point.y() < y1;
    const bool below = point.y() > y1 + h;
    const int cornerX = left ? x1 : x1 + w;
    const int cornerY = above ? y1 : y1 + h;
    if ((left || right) && (above || below))
        result.mDistance = GetDistance(point.x(), point.y(), cornerX, cornerY);
    else if (left)
        result.mDistance = x1 - point.x();
    else if (right)
        result.mDistance = point.x() - (x1 + w);
    else if (above)
        result.mDistance = y1 - point.y();
    else if (below)
        result.mDistance = point.y() - (y1 + h);
    return result;
}

double cUIUtility::GetDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

int cUIUtility::GetDistance(int x1, int y1, int x2, int y2)
{
    return static_cast<int>(std::lround(GetDistance(static_cast<double>(x1), static_cast<double>(y1),
                                                    static_cast<double>(x2), static_cast<double>(y2))));
}

bool cUIUtility::IsInsideWithMargin(QRect rect, QPoint point, int margin)
{
    return rect.adjusted(-margin, -margin, margin, margin).contains(point);
}

bool cUIUtility::IsMouseEventNearWidget(QWidget* widget, QMouseEvent* event)
{
    return IsInsideWithMargin(widget->rect(), event->localPos().toPoint(), kNearWidgetMargin);
}

void cUIUtility::SetBackgroundBrush(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    widget->setPalette(palette);
}

QMouseEvent* cUIUtility::SynthesiseMouseEvent(QTouchEvent* event)
{
    QEvent::Type type = QEvent::None;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = Qt::NoButton;
    switch (event->type())
    {
    case QEvent::TouchBegin:
        type = QEvent::MouseButtonPress;
        button = Qt::LeftButton;
        buttons = Qt::LeftButton;
        break;
    case QEvent::TouchUpdate:
        type = QEvent::MouseMove;
        buttons = Qt::LeftButton;
        break;
    case QEvent::TouchEnd:
        type = QEvent::MouseButtonRelease;
        button = Qt::LeftButton;
        break;
    default:
        LogError(JX_HERE, "Not a touch event");
        return nullptr;
    }
    const QPointF position = event->touchPoints().isEmpty() ? QPointF() : event->touchPoints().first().pos();
    return new QMouseEvent(type, position, button, buttons, event->modifiers());
}

QColor cUIUtility::LightenColour(const QColor& colour, int amount)
{
    return QColor(std::min(255, colour.red() + amount), std::min(255, colour.green() + amount),
                  std::min(255, colour.blue() + amount), 255);
}

void cUIUtility::DeleteAllChildren(QObject* parent)
{
    while (!parent->children().isEmpty())
        delete parent->children().first();
}

QString cUIUtility::PadNumberText(const QString& text, int width, bool truncate)
{
    QStringList parts = text.split(QLatin1Char('.'));
    QStringList signParts = parts.first().split(QLatin1Char('-'));
    signParts.last() = signParts.last().rightJustified(width, QLatin1Char('0'), truncate);
    parts.first() = signParts.join(QLatin1Char('-'));
    return parts.join(QLatin1Char('.'));
}

void cUIUtility::PrintObjectParentPath(QObject* object)
{
    std::vector<QObject*> chain;
    for (QObject* o = object; o != nullptr; o = o->parent())
        chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->objectName().isEmpty())
            LogError(JX_HERE, "Invalid Object Path: Empty object name in path");
}
