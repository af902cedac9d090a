#pragma once

#include <cstdint>
#include <memory>

// A fixed-capacity history: pushing into a full buffer overwrites the oldest entry. Entry 0
// is the oldest, entry Size() - 1 the newest. Not locked: one thread owns it.
template <typename T>
class cRingBuffer
{
public:
    // A capacity of 0 is taken as 1.
    explicit cRingBuffer(uint32_t capacity) : mCapacity(capacity == 0 ? 1 : capacity), mData(new T[mCapacity]())
    {
    }
    cRingBuffer(const cRingBuffer&) = delete;
    cRingBuffer& operator=(const cRingBuffer&) = delete;

    void Push(T value)
    {
        int next = mLast + 1;
        if (uint32_t(next) == mCapacity)
            next = 0;
        mData[next] = value;
        if (uint32_t(mSize) == mCapacity)
        {
            ++mFirst;
            if (uint32_t(mFirst) == mCapacity)
                mFirst = 0;
        }
        else
        {
            ++mSize;
        }
        mLast = next;
    }
    void Clear()
    {
        mFirst = 1 % int(mCapacity);
        mLast = 0;
        mSize = 0;
    }
    // Entry k, 0 the oldest; k must be below Size().
    const T& At(int k) const { return mData[(uint32_t(mFirst) + uint32_t(k)) % mCapacity]; }
    uint32_t Capacity() const { return mCapacity; }
    int Size() const { return mSize; }
    int First() const { return mFirst; }
    int Last() const { return mLast; }

private:
    uint32_t mCapacity;
    std::unique_ptr<T[]> mData;
    // An empty buffer: first 1, last 0 (first 0 for a single entry, so it stays an index).
    int mFirst = 1 % int(mCapacity);
    int mLast = 0;
    int mSize = 0;
};
