#pragma once

#include <QThread>
#include <atomic>

class cTCPMidiServer;

// The thread that owns the TCP MIDI server, its sockets and their clients.
class cTCPMidiServerThread : public QThread
{
    Q_OBJECT

public:
    explicit cTCPMidiServerThread(quint16 port = 51325);
    ~cTCPMidiServerThread() override;

    // Ends the event loop and waits for the thread, at most timeoutMs.
    bool Stop(unsigned long timeoutMs = 5000);
    // Ends the event loop without waiting; the object deletes itself, on the thread it
    // belongs to, once the thread has finished. The caller must not use it afterwards.
    void DeleteWhenFinished();

    // The port listened on, 0 until the server listens.
    quint16 GetListeningPort() const { return mListeningPort; }
    // Null outside run().
    cTCPMidiServer* GetServer() const { return mServer; }

protected:
    void run() override;

private:
    quint16 mPort;
    std::atomic<quint16> mListeningPort{0};
    std::atomic<cTCPMidiServer*> mServer{nullptr};
};
