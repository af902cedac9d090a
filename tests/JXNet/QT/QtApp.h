#pragma once

#include <QCoreApplication>

// Threads with event loops need an application object; the shared test main does not
// make one, so the transport tests create it on first use and keep it for the process.
inline void EnsureQtApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "JXNetTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}
