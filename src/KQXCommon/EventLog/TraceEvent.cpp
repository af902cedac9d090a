#include "KQXCommon/EventLog/TraceEvent.h"

#include "JXNet/Core/JXTypes.h"

#include <QLocale>
#include <QStringList>
#include <QTextStream>
#include <cstring>

const char* const TRACE_EVENT_TIME_FORMAT = "ddd MMM d yyyy hh:mm:ss.zzz";
const char* const TRACE_EVENT_SEPARATOR = " :: ";

namespace
{
const QString kAmpersand = QStringLiteral("&");
const QString kAmpersandEscape = QStringLiteral("&amp;");
const QString kDelimiterEscape = QStringLiteral("&delim;");
constexpr int kMinimumParts = 2;
constexpr int kMaximumParts = 4;

void CopyText(char (&target)[sTraceEvent::TEXT_SIZE], const char* text, size_t length)
{
    if (length > sTraceEvent::TEXT_SIZE - 1)
        length = sTraceEvent::TEXT_SIZE - 1;
    std::memcpy(target, text, length);
    target[length] = '\0';
}
} // namespace

void sTraceEvent::SetText(const char* text)
{
    if (text == nullptr)
        text = "";
    CopyText(mText, text, std::strlen(text));
}

QString EscapeEventText(const QString& text)
{
    QString escaped = text;
    escaped.replace(kAmpersand, kAmpersandEscape, Qt::CaseSensitive);
    escaped.replace(QLatin1String(TRACE_EVENT_SEPARATOR), kDelimiterEscape, Qt::CaseSensitive);
    return escaped;
}

QString UnescapeEventText(const QString& text)
{
    QString plain = text;
    plain.replace(kDelimiterEscape, QLatin1String(TRACE_EVENT_SEPARATOR), Qt::CaseSensitive);
    plain.replace(kAmpersandEscape, kAmpersand, Qt::CaseSensitive);
    return plain;
}

QTextStream& operator<<(QTextStream& stream, const sTraceEvent& event)
{
    QString text = EscapeEventText(QString::fromLocal8Bit(event.mText));
    // A line break inside a text would end the record early and garble the next one.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    stream << QLocale::system().toString(event.mTime, QLatin1String(TRACE_EVENT_TIME_FORMAT))
           << TRACE_EVENT_SEPARATOR << text << TRACE_EVENT_SEPARATOR << event.mType << TRACE_EVENT_SEPARATOR
           << event.mValue << '\n';
    stream.flush();
    return stream;
}

QTextStream& operator>>(QTextStream& stream, sTraceEvent& event)
{
    const QString line = stream.readLine();
    const QStringList parts = line.split(QLatin1String(TRACE_EVENT_SEPARATOR), Qt::KeepEmptyParts);
    if (parts.size() < kMinimumParts || parts.size() > kMaximumParts)
    {
        event.mText[0] = '\0';
        return stream;
    }
    event.mTime = QLocale::system().toDateTime(parts[0], QLatin1String(TRACE_EVENT_TIME_FORMAT));
    const QByteArray text = UnescapeEventText(parts[1]).toLocal8Bit();
    CopyText(event.mText, text.constData(), static_cast<size_t>(text.size()));
    event.mType = parts.size() >= 3 ? parts[2].toInt() : TRACE_EVENT;
    event.mValue = parts.size() == 4 ? parts[3].toInt() : -1;
    return stream;
}

void RegisterTraceEventMetaTypes()
{
    qRegisterMetaType<sTraceEvent>("sTraceEvent");
    qRegisterMetaType<QList<sTraceEvent>>("QList<sTraceEvent>");
    qRegisterMetaType<UWORD>("UWORD");
}
