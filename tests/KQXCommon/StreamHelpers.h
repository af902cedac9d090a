#pragma once

#include <QBuffer>
#include <QByteArray>
#include <gtest/gtest.h>

// The bytes a record's stream writer gives.
template <class T>
QByteArray WrittenBytes(const T& record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(record.Write(buffer));
    return bytes;
}

// Reads bytes into a record; answers the reader's verdict and where the read stopped.
template <class T>
bool ReadBytes(T& record, QByteArray bytes, qint64* position = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool ok = record.Read(buffer);
    if (position != nullptr)
        *position = buffer.pos();
    return ok;
}
