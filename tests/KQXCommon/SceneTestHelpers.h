#pragma once

#include "KQXCommon/SceneData.h"

#include <QByteArray>
#include <QStringList>
#include <QTextCodec>
#include <cstring>

// Appends one entry: length, name and terminator, status.
inline void AddEntry(cSceneData& data, const char* name, const QByteArray& status)
{
    const ULONG at = data.GetLength();
    const size_t nameLength = std::strlen(name);
    const ULONG length = static_cast<ULONG>(nameLength + 1 + status.size());
    UBYTE* entry = data.GetBuffer() + at;
    entry[0] = static_cast<UBYTE>(length >> 8);
    entry[1] = static_cast<UBYTE>(length);
    std::memcpy(entry + 2, name, nameLength + 1);
    std::memcpy(entry + 3 + nameLength, status.constData(), static_cast<size_t>(status.size()));
    data.SetLength(at + 2 + length);
}

// The names of the entries in order, each with the first byte of its status.
inline QStringList EntryNames(const cSceneData& data)
{
    QStringList names;
    for (ULONG offset = 0; offset + 2 <= data.GetLength();)
    {
        const UBYTE* entry = data.GetBuffer() + offset;
        const ULONG length = (static_cast<ULONG>(entry[0]) << 8) | entry[1];
        const char* name = reinterpret_cast<const char*>(entry + 2);
        const size_t nameLength = std::strlen(name);
        names << QString::fromLatin1(name) + ":" + QString::number(entry[3 + nameLength]);
        offset += 2 + length;
    }
    return names;
}

// Runs a test with UTF-8 as the local 8-bit encoding, in which accented letters take two bytes.
class cUtf8Locale
{
public:
    cUtf8Locale() : mPrevious(QTextCodec::codecForLocale()) { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); }
    ~cUtf8Locale() { QTextCodec::setCodecForLocale(mPrevious); }

private:
    QTextCodec* mPrevious;
};
