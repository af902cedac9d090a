#pragma once

#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"
#include "support/RegistryFixture.h"

#include <QUdpSocket>
#include <memory>

// A registry, the process's connection table and its TCP server on a free port of
// 127.0.0.1, with the table's settings at hand for the test to change.
class cConnectionTableFixture : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mServer = std::make_unique<cJXNetTCPServer>(nullptr, 0);
        ASSERT_TRUE(mServer->isListening());
        mSettings.tcpPort = mServer->serverPort();
        // Link 1's UDP side gets a port that was free a moment ago.
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        mSettings.udpBasePort = static_cast<quint16>(probe.localPort() - 1);
        mSettings.connectTimeoutMs = 2000;
        ApplySettings();
        cNetworkConnection::SetAvailable(true);
        mTable = cNetworkConnection::Instance();
        ASSERT_NE(mTable, nullptr);
    }

    void TearDown() override
    {
        if (mTable != nullptr)
            mTable->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        cNetworkConnection::SetAvailable(false);
        cNetworkConnection::SetSettings(sNetworkConnectionSettings());
        mServer.reset();
        cRegistryFixture::TearDown();
    }

    void ApplySettings() { cNetworkConnection::SetSettings(mSettings); }

    sNetworkConnectionSettings mSettings;
    std::unique_ptr<cJXNetTCPServer> mServer;
    cNetworkConnection* mTable = nullptr;
};
