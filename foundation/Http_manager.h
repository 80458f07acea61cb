#pragma once

#include "foundation/Utilstrstrlist.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The program's own HTTP traffic over Qt Network: downloading a file, posting a form to a
// service script and reading its JSON reply, uploading a file with progress. Every request
// runs synchronously on the user-interface thread (the event loop keeps running meanwhile),
// verifies TLS certificates and ends after a time-out. A request that cannot be made or
// answered leaves the reason, in the current language, in gHttpError.

struct HttpSettings {
    int TimeoutMs = 30000;                          // no byte moving for this long ends a request
    int TotalTimeoutMs = 30 * 60 * 1000;            // no request runs longer than this
    qint64 MaxDownloadBytes = 256 * 1024 * 1024;    // a larger download is refused
    qint64 MaxReplyBytes = 4 * 1024 * 1024;         // a larger form reply is refused
    int MaxRedirects = 5;                           // downloads follow same-scheme redirects only
    QList<QSslCertificate> ExtraCaCertificates;     // trusted beside the system's authorities
};
extern HttpSettings gHttpSettings;

extern QString gHttpStatus;              // member "status" of the last reply; "ERROR" when an upload failed
extern QString gHttpMessage;             // member "msg" of the last reply, or the upload failure message
extern QString gHttpError;               // why the last request failed or its reply was unusable; else empty
extern UTILStrStrList gHttpReplyFields;  // reply members that HttpPostForm picks, and their values

// The answer of the last HttpSendWithProgress.
struct HttpResponse {
    int Status = 0;
    QByteArray Body;
};
extern HttpResponse gHttpLastUploadResponse;

// Told the progress of an upload, 0 to 100; the windows move their progress bar with it.
extern std::function<void(int)> gHttpProgress;

// A form request: the parameters in order, then an optional file sent as the part "file".
struct HttpFormRequest {
    QString Path;
    QList<std::pair<QString, QString>> Parameters;
    QString FilePath;
};

// With skipIfPresent and a file at localPath: true at once, no request. Otherwise fetches an
// http or https url under the wait cursor into a temporary file beside localPath, renamed to
// localPath only when the whole body has arrived with a 2xx answer. False, with the reason in
// gHttpError and localPath as it was, for any other scheme, a redirect to another scheme, a
// failed, refused, timed-out or oversized transfer, an empty body or a file that cannot be written.
bool HttpDownloadFile(const QString& url, const QString& localPath, bool skipIfPresent);

// Posts fields in key order (then each of arrayValues as the parameter arrayName + "[]") as
// multipart/form-data in UTF-8 to path on host ("name" or "name:port"), over TLS. On an HTTP 200
// answer gHttpStatus and gHttpMessage take the reply's members "status" and "msg", with
// pickReplyFields every key of gHttpReplyFields takes the member of that name ("" when
// missing), and the result is the member "token". Another HTTP status fills status and
// message as well and gives "". No answer (no host set, network, TLS or time-out failure)
// gives "" with empty status and message and the reason in gHttpError; a reply that is no
// JSON object reads as one without members, and gHttpError says it was no JSON.
QString HttpPostForm(const QString& host, const QString& path, const UTILStrStrList& fields,
                     const QStringList* arrayValues, const QString& arrayName, bool pickReplyFields);
QString HttpPostForm(const QString& host, const QString& path, const UTILStrStrList& fields, bool pickReplyFields);

// Posts fields in key order, the parameter "filename" = fileName and the file at filePath as
// the part "file" through HttpSendWithProgress, with progress set as gHttpProgress. Whatever
// the HTTP status, gHttpStatus and gHttpMessage take the reply's "status" and "msg". No host,
// a file that cannot be read or a transfer that fails gives "ERROR" and "Nie można wczytać
// pliku!" (the reason in gHttpError). Returns the empty text.
QString HttpUploadFile(const std::function<void(int)>& progress, const QString& host, const QString& path,
                       const UTILStrStrList& fields, const QString& filePath, const QString& fileName);

// Sends a prepared form to host over TLS and waits for it, telling gHttpProgress 0 first,
// UploadBarValue of the percentage sent every 100 ms, and 100 at the end. True when an answer
// came (any HTTP status), kept in gHttpLastUploadResponse; false when no host is set, the
// file cannot be read or no answer came (reason in gHttpError).
bool HttpSendWithProgress(const HttpFormRequest& request, const QString& host);

// The bar position for a transfer p percent done: 95 % of it, cut to an integer, so the bar
// reaches 100 only when the answer is in.
int UploadBarValue(int percent);

// Requests to a service address of the settings file: a whole http or https address
// ("https://host/path/script.php"). GET sends query; POST sends fields in order as a UTF-8
// urlencoded form. True with the body when the server answered 200; false with the reason in
// gHttpError when the address is empty or of another scheme, or the request fails, times out,
// is answered with another status or the body is too large.
bool HttpGetText(const QString& address, const QList<std::pair<QString, QString>>& query, QByteArray& body);
bool HttpPostUrlEncoded(const QString& address, const QList<std::pair<QString, QString>>& fields, QByteArray& body);

// A new random UUID in its text form (lower-case, without braces).
QString NewProjectUuid();

// The extension under which a downloaded picture is cached: "." and the last dotted part of
// the url's path when it is 3 or 4 ASCII letters and digits; the empty text otherwise.
QString UrlCacheExtension(const QString& url);

// The cache file of url in folder: the MD5 digest of keyText followed by url, and the url's
// extension; the empty text when the url has no usable extension.
QString UrlCacheFilePath(const QString& folder, const QString& keyText, const QString& url);
