#pragma once

#include "WindowTestSupport.h"
#include "common/HttpStandIn.h"

#include "foundation/Http_manager.h"
#include "windows/ProgramSettings.h"

#include <QNetworkProxy>

#include <memory>

namespace windowtest {

// The program with its online services pointed at stand-in servers on 127.0.0.1, short
// time-outs, and the service addresses and HTTP settings restored afterwards.
class ServiceFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        gHttpSettings = HttpSettings{};
        gHttpSettings.TimeoutMs = 400;
        gHttpSettings.TotalTimeoutMs = 20000;
        gServiceAddresses = ServiceAddresses{};
        ASSERT_TRUE(Server.Start());
    }
    void TearDown() override
    {
        gHttpSettings = HttpSettings{};
        gHttpProgress = nullptr;
        gServiceAddresses = ServiceAddresses{};
    }

    // A server over TLS whose certificate this test's client alone trusts; null when the
    // openssl command could not make one.
    HttpStandIn* StartTls()
    {
        const TestCertificate& cert = MakeTestCertificate(0);
        if (cert.IsNull())
            return nullptr;
        gHttpSettings.ExtraCaCertificates = {cert.Certificate};
        m_tls = std::make_unique<HttpStandIn>(&cert);
        return m_tls->Start() ? m_tls.get() : nullptr;
    }

    // An address on 127.0.0.1 where nothing listens.
    static QString ClosedAddress(const QString& target)
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(target);
    }

    static StandInReply Text(const QByteArray& body, int status = 200)
    {
        StandInReply reply;
        reply.Status = status;
        reply.ContentType = "text/html";
        reply.Body = body;
        return reply;
    }

    HttpStandIn Server;

private:
    std::unique_ptr<HttpStandIn> m_tls;
};

} // namespace windowtest
