#include "foundation/Http_manager.h"

#include "foundation/LangManager.h"
#include "foundation/Miniaturyunit.h"
#include "foundation/TextFormat.h"
#include "foundation/Waitcursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <memory>

HttpSettings gHttpSettings;
QString gHttpStatus;
QString gHttpMessage;
QString gHttpError;
UTILStrStrList gHttpReplyFields;
HttpResponse gHttpLastUploadResponse;
std::function<void(int)> gHttpProgress;

namespace {

const QString kUploadFailed = QStringLiteral("Nie można wczytać pliku!");

void CommonStart()
{
    gHttpStatus.clear();
    gHttpMessage.clear();
    gHttpError.clear();
}

QNetworkRequest MakeRequest(const QUrl& url, bool followRedirects)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(gHttpSettings.TimeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!gHttpSettings.ExtraCaCertificates.isEmpty())
        tls.addCaCertificates(gHttpSettings.ExtraCaCertificates);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    request.setMaximumRedirectsAllowed(gHttpSettings.MaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Lindmarrow"));
    return request;
}

// The https address of path on host ("name" or "name:port"); invalid when host is not set.
QUrl ServiceUrl(const QString& host, const QString& path)
{
    QString authority = host.trimmed();
    if (authority.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        authority = authority.mid(8);
    while (authority.endsWith(u'/'))
        authority.chop(1);
    if (authority.isEmpty() || authority.contains(u'/'))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(authority, QUrl::StrictMode);
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

struct Outcome {
    bool Answered = false; // a whole HTTP answer came in, whatever its status
    int Status = 0;
    QString Error;
};

// Runs reply to its end on a local event loop. onData takes the body as it arrives and
// returns false, with a reason, to stop the transfer; tick runs every 100 ms.
Outcome Run(QNetworkReply* reply, const std::function<bool(QNetworkReply*, QString&)>& onData,
            const std::function<void()>& tick = {})
{
    const QUrl url = reply->request().url();
    QString stopReason;
    QEventLoop loop;
    auto stop = [&](const QString& reason) {
        if (stopReason.isEmpty())
            stopReason = reason;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        QString reason;
        if (!onData(reply, reason))
            stop(reason);
    });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (target.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0)
            Q_EMIT reply->redirectAllowed();
        else
            stop(FormatChecked(LangText("MSG_HTTP_REDIRECT"), {target.toDisplayString()}));
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop,
                     [&] { stop(FormatChecked(LangText("MSG_HTTP_TIMEOUT"), {url.host()})); });
    deadline.start(gHttpSettings.TotalTimeoutMs);
    QTimer ticker;
    if (tick) {
        QObject::connect(&ticker, &QTimer::timeout, &loop, tick);
        ticker.start(100);
    }
    if (!reply->isFinished())
        loop.exec();

    Outcome outcome;
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool httpError = (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    if (!stopReason.isEmpty()) {
        outcome.Error = stopReason;
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        outcome.Error = FormatChecked(LangText("MSG_HTTP_TIMEOUT"), {url.host()});
    } else if (error == QNetworkReply::ProtocolUnknownError && status.toInt() >= 300 && status.toInt() < 400) {
        const QUrl target = reply->header(QNetworkRequest::LocationHeader).toUrl();
        outcome.Error = FormatChecked(LangText("MSG_HTTP_REDIRECT"), {target.toDisplayString()});
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
        outcome.Error = FormatChecked(LangText("MSG_HTTP_TLS"), {url.host(), reply->errorString()});
    } else if (status.isValid() && (error == QNetworkReply::NoError || httpError)) {
        outcome.Answered = true;
        outcome.Status = status.toInt();
    } else {
        outcome.Error = FormatChecked(LangText("MSG_HTTP_NETWORK"), {url.host(), reply->errorString()});
    }
    return outcome;
}

// Collects a reply body up to the reply limit.
std::function<bool(QNetworkReply*, QString&)> Collect(QByteArray& body)
{
    return [&body](QNetworkReply* reply, QString& reason) {
        body += reply->readAll();
        if (body.size() > gHttpSettings.MaxReplyBytes) {
            reason = FormatChecked(LangText("MSG_HTTP_TOO_LARGE"), {reply->url().host()});
            return false;
        }
        return true;
    };
}

QString MemberText(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return value.toVariant().toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

QJsonObject ReplyObject(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        gHttpError = LangText("MSG_HTTP_NOT_JSON");
    return document.object();
}

// A name inside the quotes of a part header: a quote or line break would end the quotes or
// the header, so they are escaped as browsers escape them.
QString QuotedInHeader(QString name)
{
    name.replace(u'"', QStringLiteral("%22"));
    name.replace(u'\r', QStringLiteral("%0D"));
    name.replace(u'\n', QStringLiteral("%0A"));
    return name;
}

// The multipart body of a form; null when the file part cannot be read.
QHttpMultiPart* BuildForm(const HttpFormRequest& form)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : form.Parameters) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QuotedInHeader(name)).toUtf8());
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    if (!form.FilePath.isEmpty()) {
        auto file = std::make_unique<QFile>(form.FilePath);
        if (!QFileInfo(form.FilePath).isFile() || !file->open(QIODevice::ReadOnly))
            return nullptr;
        const QString fileName = QuotedInHeader(QFileInfo(form.FilePath).fileName());
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName).toUtf8());
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        part.setBodyDevice(file.get());
        file->setParent(multipart.get());
        file.release();
        multipart->append(part);
    }
    return multipart.release();
}

QList<std::pair<QString, QString>> FieldsInKeyOrder(const UTILStrStrList& fields)
{
    QList<std::pair<QString, QString>> parameters;
    for (const auto& [key, value] : fields.Entries())
        parameters.append({key, value});
    return parameters;
}

// The service address as a url; invalid (reason in gHttpError) when unset or not http(s).
QUrl ServiceAddressUrl(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty()) {
        gHttpError = LangText("MSG_HTTP_NO_ADDRESS");
        return {};
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_BAD_SCHEME"), {text});
        return {};
    }
    return url;
}

// Runs a prepared reply and keeps the body of a 200 answer.
bool TextAnswer(QNetworkReply* reply, QByteArray& body)
{
    const Outcome outcome = Run(reply, Collect(body));
    if (!outcome.Answered) {
        gHttpError = outcome.Error;
        return false;
    }
    if (outcome.Status != 200) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_STATUS"), {reply->url().host(), qint64(outcome.Status)});
        return false;
    }
    return true;
}

// name=value pairs joined by "&", each part percent-encoded from UTF-8.
QByteArray EncodedPairs(const QList<std::pair<QString, QString>>& pairs)
{
    QByteArray text;
    for (const auto& [name, value] : pairs) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return text;
}

void Report(int value)
{
    if (gHttpProgress)
        gHttpProgress(value);
}

} // namespace

bool HttpDownloadFile(const QString& url, const QString& localPath, bool skipIfPresent)
{
    if (skipIfPresent && QFileInfo(localPath).isFile())
        return true;
    CommonStart();
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_BAD_SCHEME"), {url});
        return false;
    }
    TWaitCursor wait;
    QSaveFile file(localPath);
    if (localPath.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_CANNOT_WRITE"), {localPath, file.errorString()});
        return false;
    }
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(address, true)));
    qint64 received = 0;
    const Outcome outcome = Run(reply.get(), [&](QNetworkReply* r, QString& reason) {
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray data = r->readAll();
        if (status < 200 || status >= 300)
            return true; // an error page is never stored
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        received += data.size();
        if (received > gHttpSettings.MaxDownloadBytes
            || (length.isValid() && length.toLongLong() > gHttpSettings.MaxDownloadBytes)) {
            reason = FormatChecked(LangText("MSG_HTTP_TOO_LARGE"), {r->url().host()});
            return false;
        }
        if (file.write(data) != data.size()) {
            reason = FormatChecked(LangText("MSG_HTTP_CANNOT_WRITE"), {localPath, file.errorString()});
            return false;
        }
        return true;
    });
    if (!outcome.Answered) {
        gHttpError = outcome.Error;
    } else if (outcome.Status < 200 || outcome.Status >= 300) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_STATUS"), {address.host(), qint64(outcome.Status)});
    } else if (received == 0) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_EMPTY"), {url});
    } else if (!file.commit()) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_CANNOT_WRITE"), {localPath, file.errorString()});
        return false;
    } else {
        return true;
    }
    file.cancelWriting();
    return false;
}

QString HttpPostForm(const QString& host, const QString& path, const UTILStrStrList& fields,
                     const QStringList* arrayValues, const QString& arrayName, bool pickReplyFields)
{
    CommonStart();
    const QUrl url = ServiceUrl(host, path);
    if (!url.isValid()) {
        gHttpError = LangText("MSG_HTTP_NO_ADDRESS");
        return {};
    }
    HttpFormRequest form{path, FieldsInKeyOrder(fields), QString()};
    if (arrayValues) {
        for (const QString& value : *arrayValues)
            form.Parameters.append({arrayName + QStringLiteral("[]"), value});
    }
    TWaitCursor wait;
    QNetworkAccessManager manager;
    QHttpMultiPart* multipart = BuildForm(form);
    std::unique_ptr<QNetworkReply> reply(manager.post(MakeRequest(url, false), multipart));
    multipart->setParent(reply.get());
    QByteArray body;
    const Outcome outcome = Run(reply.get(), Collect(body));
    if (!outcome.Answered) {
        gHttpError = outcome.Error;
        return {};
    }
    const QJsonObject answer = ReplyObject(body);
    gHttpStatus = MemberText(answer, QStringLiteral("status"));
    gHttpMessage = MemberText(answer, QStringLiteral("msg"));
    if (outcome.Status != 200) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_STATUS"), {url.host(), qint64(outcome.Status)});
        return {};
    }
    if (pickReplyFields) {
        for (int i = 0; i < gHttpReplyFields.Count(); ++i)
            gHttpReplyFields.SetValueAt(i, MemberText(answer, gHttpReplyFields.KeyAt(i)));
    }
    return MemberText(answer, QStringLiteral("token"));
}

QString HttpPostForm(const QString& host, const QString& path, const UTILStrStrList& fields, bool pickReplyFields)
{
    return HttpPostForm(host, path, fields, nullptr, QString(), pickReplyFields);
}

QString HttpUploadFile(const std::function<void(int)>& progress, const QString& host, const QString& path,
                       const UTILStrStrList& fields, const QString& filePath, const QString& fileName)
{
    gHttpProgress = progress;
    CommonStart();
    HttpFormRequest form{path, FieldsInKeyOrder(fields), filePath};
    form.Parameters.append({QStringLiteral("filename"), fileName});
    if (!HttpSendWithProgress(form, host)) {
        gHttpStatus = QStringLiteral("ERROR");
        gHttpMessage = kUploadFailed;
        return {};
    }
    const QJsonObject reply = ReplyObject(gHttpLastUploadResponse.Body);
    gHttpStatus = MemberText(reply, QStringLiteral("status"));
    gHttpMessage = MemberText(reply, QStringLiteral("msg"));
    return {};
}

bool HttpSendWithProgress(const HttpFormRequest& request, const QString& host)
{
    const QUrl url = ServiceUrl(host, request.Path);
    if (!url.isValid()) {
        gHttpError = LangText("MSG_HTTP_NO_ADDRESS");
        return false;
    }
    QHttpMultiPart* multipart = BuildForm(request);
    if (!multipart) {
        gHttpError = FormatChecked(LangText("MSG_HTTP_NO_FILE"), {request.FilePath});
        return false;
    }
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.post(MakeRequest(url, false), multipart));
    multipart->setParent(reply.get());
    int percent = 0;
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(), [&percent](qint64 sent, qint64 total) {
        if (total > 0)
            percent = int(std::clamp<qint64>(sent * 100 / total, 0, 100));
    });
    Report(0);
    QByteArray body;
    const Outcome outcome = Run(reply.get(), Collect(body), [&percent] { Report(UploadBarValue(percent)); });
    Report(100);
    if (!outcome.Answered) {
        gHttpError = outcome.Error;
        return false;
    }
    gHttpLastUploadResponse = HttpResponse{outcome.Status, body};
    // Lets the window repaint with the bar at 100 before the caller goes on.
    QCoreApplication::processEvents();
    return true;
}

bool HttpGetText(const QString& address, const QList<std::pair<QString, QString>>& query, QByteArray& body)
{
    CommonStart();
    body.clear();
    QUrl url = ServiceAddressUrl(address);
    if (!url.isValid())
        return false;
    url.setQuery(QString::fromLatin1(EncodedPairs(query)), QUrl::StrictMode);
    QNetworkRequest request = MakeRequest(url, false);
    request.setRawHeader("Accept", "text/html, */*");
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    return TextAnswer(reply.get(), body);
}

bool HttpPostUrlEncoded(const QString& address, const QList<std::pair<QString, QString>>& fields, QByteArray& body)
{
    CommonStart();
    body.clear();
    const QUrl url = ServiceAddressUrl(address);
    if (!url.isValid())
        return false;
    QNetworkRequest request = MakeRequest(url, false);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.post(request, EncodedPairs(fields)));
    return TextAnswer(reply.get(), body);
}

int UploadBarValue(int percent)
{
    return int(std::clamp(percent, 0, 100) * 0.95);
}

QString NewProjectUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString UrlCacheExtension(const QString& url)
{
    const QString name = QUrl(url).path().section(u'/', -1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString extension = name.mid(dot + 1);
    if (extension.size() < 3 || extension.size() > 4)
        return {};
    for (const QChar c : extension) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return {};
    }
    return u'.' + extension;
}

QString UrlCacheFilePath(const QString& folder, const QString& keyText, const QString& url)
{
    const QString extension = UrlCacheExtension(url);
    if (extension.isEmpty())
        return {};
    return QDir(folder).filePath(Md5HexOfText(keyText + url) + extension);
}
