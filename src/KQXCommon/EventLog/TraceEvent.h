#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

class QTextStream;

enum eTraceEventType
{
    TRACE_EVENT = 0,
    TRACE_WARNING = 1,
    TRACE_ERROR = 2,
    TRACE_NOTIFICATION = 3,
    TRACE_USER_ERROR = 4,
};

// One event of the event log. Plain data, copied by value through queued signals.
struct sTraceEvent
{
    static constexpr int TEXT_SIZE = 512;

    QDateTime mTime;
    char mText[TEXT_SIZE] = {};
    int mType = TRACE_EVENT;
    int mValue = -1;

    // Copies the text, cut to 511 characters.
    void SetText(const char* text);
};

Q_DECLARE_METATYPE(sTraceEvent)

// The time form of the record line, in the system locale's day and month names.
extern const char* const TRACE_EVENT_TIME_FORMAT;
// Separates the fields of a record line.
extern const char* const TRACE_EVENT_SEPARATOR;

QString EscapeEventText(const QString& text);
QString UnescapeEventText(const QString& text);

// One line per event: time, escaped text, type and value, separated by " :: ".
QTextStream& operator<<(QTextStream& stream, const sTraceEvent& event);
// Reads one line; fields the line does not give keep what the caller prepared.
QTextStream& operator>>(QTextStream& stream, sTraceEvent& event);

// The names queued signals carry these types under; safe to call more than once.
void RegisterTraceEventMetaTypes();
