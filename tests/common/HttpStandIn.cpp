#include "common/HttpStandIn.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>

#include <memory>

QByteArray StandInRequest::Header(const QByteArray& name) const
{
    for (const QByteArray& line : Head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

const TestCertificate& MakeTestCertificate(int index)
{
    static TestCertificate made[2];
    static QTemporaryDir dir;
    TestCertificate& cert = made[index];
    if (!cert.IsNull() || !dir.isValid())
        return cert;
    const QString key = dir.filePath(QStringLiteral("key%1.pem").arg(index));
    const QString crt = dir.filePath(QStringLiteral("cert%1.pem").arg(index));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), crt, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1 stand-in %1").arg(index),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
        return cert;
    QFile keyFile(key);
    QFile crtFile(crt);
    if (keyFile.open(QIODevice::ReadOnly) && crtFile.open(QIODevice::ReadOnly)) {
        cert.Key = QSslKey(keyFile.readAll(), QSsl::Ec);
        cert.Certificate = QSslCertificate(crtFile.readAll());
    }
    return cert;
}

HttpStandIn::HttpStandIn(const TestCertificate* tls)
    : m_tls(tls)
{
}

bool HttpStandIn::Start()
{
    return listen(QHostAddress::LocalHost, 0);
}

QString HttpStandIn::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QString HttpStandIn::Url(const QString& target) const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + Host() + target;
}

void HttpStandIn::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (m_tls) {
        auto* tls = new QSslSocket(this);
        tls->setSocketDescriptor(descriptor);
        tls->setLocalCertificate(m_tls->Certificate);
        tls->setPrivateKey(m_tls->Key);
        tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->startServerEncryption();
        socket = tls;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        StandInRequest request;
        request.Head = buffer->left(headEnd);
        const qint64 length = request.Header("Content-Length").toLongLong();
        if (buffer->size() < headEnd + 4 + length)
            return;
        const QList<QByteArray> first = request.Head.left(request.Head.indexOf('\r')).split(' ');
        request.Method = first.value(0);
        request.Target = first.value(1);
        request.Body = buffer->mid(headEnd + 4, length);
        buffer->remove(0, headEnd + 4 + length);
        Requests.append(request);
        Answer(socket, request);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void HttpStandIn::Answer(QTcpSocket* socket, const StandInRequest& request)
{
    const StandInReply reply = Handler ? Handler(request) : StandInReply{};
    if (reply.Behaviour == StandInReply::Silent)
        return;
    if (reply.Behaviour == StandInReply::Reset) {
        socket->abort();
        return;
    }
    const qint64 announced = reply.Body.size() + (reply.Behaviour == StandInReply::StallBody ? 100000 : 0);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Stand-in\r\n";
    out += "Content-Type: " + reply.ContentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    for (const auto& [name, value] : reply.Headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n" + reply.Body;
    socket->write(out);
    if (reply.Behaviour == StandInReply::Normal)
        socket->disconnectFromHost();
}
