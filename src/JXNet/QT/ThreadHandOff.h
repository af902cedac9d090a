#pragma once

// Qt ends threads and hands work between them under locks of its own, which a race
// detector built into this program cannot see (the Qt libraries are not built with it).
// Where the program relies on such a hand-off (a thread asked to finish, a finished thread
// waited for), it says so here: HandOff on the giving side, TakeOver on the taking side,
// naming the same object. Without the detector both compile to nothing.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
inline void HandOff(const void* object)
{
    __tsan_release(const_cast<void*>(object));
}
inline void TakeOver(const void* object)
{
    __tsan_acquire(const_cast<void*>(object));
}
#else
inline void HandOff(const void*)
{
}
inline void TakeOver(const void*)
{
}
#endif
