#include "StageBox/Core/TCPMidiServerThread.h"

#include "StageBox/Core/TCPMidiServer.h"

cTCPMidiServerThread::cTCPMidiServerThread(quint16 port) : mPort(port)
{
}

cTCPMidiServerThread::~cTCPMidiServerThread()
{
    Stop();
}

bool cTCPMidiServerThread::Stop(unsigned long timeoutMs)
{
    if (!isRunning())
        return true;
    quit();
    return wait(timeoutMs);
}

void cTCPMidiServerThread::DeleteWhenFinished()
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
    // Finished, or finishing, before the connection was made: its signal may have gone.
    // A second deleteLater is harmless.
    if (isFinished() || !isRunning())
        deleteLater();
}

void cTCPMidiServerThread::run()
{
    setPriority(QThread::NormalPriority);
    cTCPMidiServer* server = new cTCPMidiServer(mPort);
    mServer = server;
    if (server->isListening())
        mListeningPort = server->serverPort();
    exec();
    mServer = nullptr;
    mListeningPort = 0;
    delete server;
}
