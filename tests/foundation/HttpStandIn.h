#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <utility>

// A stand-in HTTP/1.1 server on 127.0.0.1 for the network tests, plain or over TLS. It runs
// on the test's own thread: the client's waiting event loop serves it.

struct StandInRequest {
    QByteArray Method;
    QByteArray Target;
    QByteArray Head;
    QByteArray Body;
    QByteArray Header(const QByteArray& name) const;
};

struct StandInReply {
    enum Kind { Normal, StallBody, Reset, Silent };
    Kind Behaviour = Normal;
    int Status = 200;
    QByteArray ContentType = "application/json";
    QByteArray Body;
    QList<std::pair<QByteArray, QByteArray>> Headers;
};

// A self-signed certificate for 127.0.0.1 made with the openssl command.
struct TestCertificate {
    QSslCertificate Certificate;
    QSslKey Key;
    bool IsNull() const { return Certificate.isNull() || Key.isNull(); }
};
// index 0 and 1 give two different certificates, made once per test run.
const TestCertificate& MakeTestCertificate(int index);

class HttpStandIn : public QTcpServer {
public:
    explicit HttpStandIn(const TestCertificate* tls = nullptr);
    bool Start();
    QString Host() const;                      // "127.0.0.1:port"
    QString Url(const QString& target) const;  // "http(s)://127.0.0.1:port" + target

    std::function<StandInReply(const StandInRequest&)> Handler;
    QList<StandInRequest> Requests;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void Answer(QTcpSocket* socket, const StandInRequest& request);
    const TestCertificate* m_tls;
};
