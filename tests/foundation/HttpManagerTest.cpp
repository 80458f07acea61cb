/*
 * Tests the HTTP layer against a local test server: the sorted key/value list used for form and
 * reply fields, progress and UUID helpers, cache file naming, downloads through plain and TLS
 * connections, multipart form posts with JSON replies, and file upload with progress. Results come
 * back through globals such as gHttpError, gHttpStatus, gHttpMessage and gHttpReplyFields, which
 * HttpTest resets before each test. TLS tests make a certificate and trust it through
 * gHttpSettings.ExtraCaCertificates, and are skipped when it cannot be made. Failure cases check
 * that the message names the cause, and that the target folder holds no new or partial files.
 */
#include "foundation/Http_manager.h"
#include "foundation/Miniaturyunit.h"

#include "common/HttpStandIn.h"
#include "common/ScopedLanguage.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keys are sorted in ordinal order, so uppercase "Zeta" comes before "action". A second Add of
// "action" keeps the first value and the count at 4. Indexes past the end give empty strings, and
// SetValueAt uses the sorted index, where 2 is "size".
TEST(UTILStrStrList, KeepsKeysInOrdinalOrderAndFirstValue)
{
    UTILStrStrList list;
    list.Add(QStringLiteral("user"), QStringLiteral("u"));
    list.Add(QStringLiteral("action"), QStringLiteral("a"));
    list.Add(QStringLiteral("size"), QStringLiteral("s"));
    list.Add(QStringLiteral("Zeta"), QStringLiteral("z"));
    list.Add(QStringLiteral("action"), QStringLiteral("second"));
    ASSERT_EQ(list.Count(), 4);
    const QStringList keys = {list.KeyAt(0), list.KeyAt(1), list.KeyAt(2), list.KeyAt(3)};
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Zeta"), QStringLiteral("action"), QStringLiteral("size"),
                                 QStringLiteral("user")}));
    EXPECT_EQ(list.ValueOf(QStringLiteral("action")), QStringLiteral("a"));
    EXPECT_EQ(list.KeyAt(4), QString());
    EXPECT_EQ(list.ValueAt(4), QString());
    list.SetValueAt(2, QStringLiteral("S"));
    EXPECT_EQ(list.ValueOf(QStringLiteral("size")), QStringLiteral("S"));
    EXPECT_EQ(list.ValueOf(QStringLiteral("none")), QString());
    list.DestroyMap();
    EXPECT_EQ(list.Count(), 0);
}

// The bar scales percent to 0..95 and truncates, so 50 gives 47 (47.5).
TEST(HttpHelpers, UploadBarStopsAt95UntilTheEnd)
{
    EXPECT_EQ(UploadBarValue(0), 0);
    EXPECT_EQ(UploadBarValue(50), 47);
    EXPECT_EQ(UploadBarValue(100), 95);
}

// 36 characters is the hyphenated UUID text without braces, unlike the 38 of NewGuidText.
TEST(HttpHelpers, NewProjectUuidIsFresh)
{
    const QString a = NewProjectUuid();
    EXPECT_EQ(a.size(), 36);
    EXPECT_NE(a, NewProjectUuid());
}

struct ExtensionCase {
    const char* name;
    const char* url;
    const char* extension;
};

class CacheExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(CacheExtension, TakesLettersAndDigitsOfThePath)
{
    EXPECT_EQ(UrlCacheExtension(QString::fromUtf8(GetParam().url)), QString::fromLatin1(GetParam().extension));
}

// The extension comes only from the path's last segment, so query and fragment are ignored, and a
// dot in a folder name does not count. It keeps its case and leading dot, and needs 3 or 4 ASCII
// letters or digits. Two or five characters, an encoded slash, a non-ASCII letter or a backslash
// give no extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, CacheExtension,
    ::testing::Values(ExtensionCase{"jpg", "http://x.pl/a/photo.jpg", ".jpg"},
                      ExtensionCase{"jpegUpper", "https://x.pl/photo.JPEG", ".JPEG"},
                      ExtensionCase{"queryIgnored", "https://x.pl/photo.png?size=2.large", ".png"},
                      ExtensionCase{"fragmentIgnored", "https://x.pl/photo.gif#a.b/c", ".gif"},
                      ExtensionCase{"none", "https://x.pl/photo", ""},
                      ExtensionCase{"dotInFolder", "https://x.pl/a.bcd/photo", ""},
                      ExtensionCase{"twoLetters", "https://x.pl/photo.jp", ""},
                      ExtensionCase{"fiveLetters", "https://x.pl/photo.jpegx", ""},
                      ExtensionCase{"encodedSlash", "https://x.pl/photo.j%2Fg", ""},
                      ExtensionCase{"nonAscii", "https://x.pl/photo.jpę", ""},
                      ExtensionCase{"backslash", "https://x.pl/a.b\\c", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is the folder, a slash, the MD5 hex of the second argument followed by the URL, and the
// URL's extension. Changing one letter of the URL, or the second argument, changes the name, and
// an empty second argument gives an empty path.
TEST(HttpHelpers, CacheFileNamesNeverCollide)
{
    const QString a = UrlCacheFilePath(QStringLiteral("/d"), QStringLiteral("a.xml"), QStringLiteral("http://x/zdjęcie.jpg"));
    EXPECT_EQ(a, QStringLiteral("/d/") + Md5HexOfText(QStringLiteral("a.xmlhttp://x/zdjęcie.jpg")) + QStringLiteral(".jpg"));
    EXPECT_NE(a, UrlCacheFilePath(QStringLiteral("/d"), QStringLiteral("a.xml"), QStringLiteral("http://x/zdjącie.jpg")));
    EXPECT_NE(a, UrlCacheFilePath(QStringLiteral("/d"), QStringLiteral("b.xml"), QStringLiteral("http://x/zdjęcie.jpg")));
    EXPECT_EQ(UrlCacheFilePath(QStringLiteral("/d"), QString(), QStringLiteral("http://x/photo")), QString());
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No proxy, so requests go straight to the local server on 127.0.0.1.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        gHttpSettings = HttpSettings{};
        // A 400 ms timeout makes the stalled and silent server cases fail quickly; the total limit
        // caps a whole request.
        gHttpSettings.TimeoutMs = 400;
        gHttpSettings.TotalTimeoutMs = 20000;
        // Clears reply fields that an earlier test may have left in the global list.
        gHttpReplyFields.DestroyMap();
        gHttpProgress = nullptr;
    }
    void TearDown() override
    {
        // Restores default settings so the short timeouts and trusted certificates do not leak
        // into other suites.
        gHttpSettings = HttpSettings{};
        gHttpProgress = nullptr;
    }

    // A server over TLS with a certificate that the client trusts for this test only.
    bool StartTls(HttpStandIn*& server)
    {
        // Certificate 0 is the one the client trusts; the refusal test serves a different one with
        // index 1.
        const TestCertificate& cert = MakeTestCertificate(0);
        if (cert.IsNull())
            return false;
        // Only this certificate is added as trusted for the request.
        gHttpSettings.ExtraCaCertificates = {cert.Certificate};
        // The member owns the server so it outlives the test body; the caller gets a borrowed
        // pointer.
        tlsServer = std::make_unique<HttpStandIn>(&cert);
        server = tlsServer.get();
        return server->Start();
    }

    // Hidden files are listed too, so a leftover hidden temporary file would fail the checks.
    QStringList FolderEntries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // English messages, because the tests look for English words in gHttpError.
    testsupport::ScopedLanguage language{QStringLiteral("EN")};
    QTemporaryDir dir;
    HttpStandIn plain;
    std::unique_ptr<HttpStandIn> tlsServer;
};

// Declares the server pointer and skips the test whenever StartTls returns false, whether the
// certificate or the server start failed.
#define LM_START_TLS(server)                                                                          \
    HttpStandIn* server = nullptr;                                                                    \
    if (!StartTls(server))                                                                            \
    GTEST_SKIP() << "the openssl command could not make a test certificate"

StandInReply Picture(const QByteArray& body)
{
    StandInReply reply;
    reply.ContentType = "image/jpeg";
    reply.Body = body;
    return reply;
}

// With the third argument true, an existing target is kept and no request is sent. With false, it
// is fetched and overwritten again.
TEST_F(HttpTest, DownloadWritesTheFileAndSkipsWhenPresent)
{
    ASSERT_TRUE(plain.Start());
    plain.Handler = [](const StandInRequest&) { return Picture("JPEG bytes"); };
    const QString target = dir.filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(HttpDownloadFile(plain.Url(QStringLiteral("/a.jpg")), target, true)) << qPrintable(gHttpError);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "JPEG bytes");
    EXPECT_EQ(plain.Requests.size(), 1);

    EXPECT_TRUE(HttpDownloadFile(plain.Url(QStringLiteral("/a.jpg")), target, true));
    EXPECT_EQ(plain.Requests.size(), 1) << "a present file makes no request";
    EXPECT_TRUE(HttpDownloadFile(plain.Url(QStringLiteral("/a.jpg")), target, false));
    EXPECT_EQ(plain.Requests.size(), 2);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("a.jpg")});
}

// A relative Location is resolved against the same server, and the file gets the second answer's
// body.
TEST_F(HttpTest, DownloadFollowsSameSchemeRedirect)
{
    ASSERT_TRUE(plain.Start());
    plain.Handler = [](const StandInRequest& request) {
        if (request.Target == "/old.jpg") {
            StandInReply moved;
            moved.Status = 302;
            moved.Headers = {{"Location", "/new.jpg"}};
            return moved;
        }
        return Picture("moved picture");
    };
    const QString target = dir.filePath(QStringLiteral("m.jpg"));
    ASSERT_TRUE(HttpDownloadFile(plain.Url(QStringLiteral("/old.jpg")), target, false)) << qPrintable(gHttpError);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "moved picture");
}

TEST_F(HttpTest, DownloadOverTrustedTls)
{
    LM_START_TLS(server);
    server->Handler = [](const StandInRequest&) { return Picture("secure bytes"); };
    const QString target = dir.filePath(QStringLiteral("s.jpg"));
    ASSERT_TRUE(HttpDownloadFile(server->Url(QStringLiteral("/s.jpg")), target, false)) << qPrintable(gHttpError);
    EXPECT_TRUE(QFile::exists(target));
}

// The server presents certificate 1 while the client trusts only certificate 0. The download fails
// with a "secure connection" message and writes nothing.
TEST_F(HttpTest, UntrustedCertificateIsRefused)
{
    const TestCertificate& other = MakeTestCertificate(1);
    if (other.IsNull() || MakeTestCertificate(0).IsNull())
        GTEST_SKIP() << "the openssl command could not make a test certificate";
    gHttpSettings.ExtraCaCertificates = {MakeTestCertificate(0).Certificate};
    HttpStandIn server(&other);
    ASSERT_TRUE(server.Start());
    server.Handler = [](const StandInRequest&) { return Picture("should not arrive"); };
    EXPECT_FALSE(HttpDownloadFile(server.Url(QStringLiteral("/s.jpg")), dir.filePath(QStringLiteral("s.jpg")), false));
    EXPECT_TRUE(gHttpError.contains(QStringLiteral("secure connection"))) << qPrintable(gHttpError);
    EXPECT_TRUE(FolderEntries().isEmpty());

    // The form post fails the same way: an empty result, no status, and no request reaching the
    // handler.
    UTILStrStrList fields;
    fields.Add(QStringLiteral("action"), QStringLiteral("getprice"));
    EXPECT_EQ(HttpPostForm(server.Host(), QStringLiteral("/vxprint.php"), fields, false), QString());
    EXPECT_TRUE(gHttpStatus.isEmpty());
    EXPECT_TRUE(server.Requests.isEmpty());
}

struct BadDownloadCase {
    const char* name;
    StandInReply reply;
    const char* target;   // the address's path, or a whole address when it has a scheme
    const char* reason;   // words of the message in gHttpError
};

class BadDownload : public HttpTest, public ::testing::WithParamInterface<BadDownloadCase> {};

TEST_P(BadDownload, FailsAndKeepsTheOldFile)
{
    ASSERT_TRUE(plain.Start());
    const BadDownloadCase& c = GetParam();
    StandInReply reply = c.reply;
    // "PORT" in header values is replaced by the live port, so a redirect points back at this
    // server.
    for (auto& [name, value] : reply.Headers)
        value.replace("PORT", QByteArray::number(plain.serverPort()));
    plain.Handler = [reply](const StandInRequest&) { return reply; };
    const QString target = dir.filePath(QStringLiteral("photo.jpg"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    const QString address = QString::fromLatin1(c.target);
    // A target that contains a scheme is used as the whole address; otherwise it is a path on the
    // local server.
    const QString url = address.contains(QStringLiteral("://")) ? address : plain.Url(address);
    EXPECT_FALSE(HttpDownloadFile(url, target, false));
    EXPECT_TRUE(gHttpError.contains(QLatin1String(c.reason))) << qPrintable(gHttpError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The failed download must leave the earlier file's content as it was.
    EXPECT_EQ(old.readAll(), "old content");
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("photo.jpg")}) << "no temporary file is left";
}

// Builds a reply with a chosen server behaviour, status, body and headers.
StandInReply Make(StandInReply::Kind kind, int status, QByteArray body = {},
                  QList<std::pair<QByteArray, QByteArray>> headers = {})
{
    StandInReply reply;
    reply.Behaviour = kind;
    reply.Status = status;
    reply.Body = std::move(body);
    reply.Headers = std::move(headers);
    return reply;
}

// Error statuses are reported with their number. A stalled body or a silent server runs past the
// 400 ms timeout, and a reset connection fails. An empty 200 body counts as no data. A redirect
// that changes the scheme is refused, and ftp or file addresses are refused as not http.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDownload,
    ::testing::Values(
        BadDownloadCase{"serverError", Make(StandInReply::Normal, 500, "<html>error</html>"), "/p.jpg", "status 500"},
        BadDownloadCase{"notFound", Make(StandInReply::Normal, 404, "missing"), "/p.jpg", "status 404"},
        BadDownloadCase{"stalledBody", Make(StandInReply::StallBody, 200, "half a pict"), "/p.jpg", "does not answer"},
        BadDownloadCase{"silentServer", Make(StandInReply::Silent, 200), "/p.jpg", "does not answer"},
        BadDownloadCase{"connectionReset", Make(StandInReply::Reset, 200), "/p.jpg", "failed"},
        BadDownloadCase{"emptyBody", Make(StandInReply::Normal, 200), "/p.jpg", "no data"},
        BadDownloadCase{"redirectToHttps",
                        Make(StandInReply::Normal, 301, {}, {{"Location", "https://127.0.0.1:PORT/p.jpg"}}), "/p.jpg",
                        "redirected"},
        BadDownloadCase{"redirectToFtp", Make(StandInReply::Normal, 302, {}, {{"Location", "ftp://127.0.0.1/p.jpg"}}),
                        "/p.jpg", "redirected"},
        BadDownloadCase{"ftpAddress", Make(StandInReply::Normal, 200, "x"), "ftp://127.0.0.1/p.jpg", "Only http"},
        BadDownloadCase{"fileAddress", Make(StandInReply::Normal, 200, "x"), "file:///etc/hostname", "Only http"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, DownloadLargerThanTheLimitIsRefused)
{
    ASSERT_TRUE(plain.Start());
    // The 5000-byte body exceeds the 1000-byte limit, so nothing, not even a partial file, may
    // remain.
    gHttpSettings.MaxDownloadBytes = 1000;
    plain.Handler = [](const StandInRequest&) { return Picture(QByteArray(5000, 'x')); };
    EXPECT_FALSE(HttpDownloadFile(plain.Url(QStringLiteral("/big.jpg")), dir.filePath(QStringLiteral("big.jpg")), false));
    EXPECT_TRUE(gHttpError.contains(QStringLiteral("too large"))) << qPrintable(gHttpError);
    EXPECT_TRUE(FolderEntries().isEmpty());
}

// A reply carrying only a status and a body, used for JSON answers.
StandInReply Json(int status, const QByteArray& body)
{
    StandInReply reply;
    reply.Status = status;
    reply.Body = body;
    return reply;
}

// Fields are added as user, action, size but must go out sorted as action, size, user. The ids
// list follows them as "ids[]" parts, and the user value is sent as UTF-8.
TEST_F(HttpTest, PostFormSendsFieldsInKeyOrderAndPicksReplyFields)
{
    LM_START_TLS(server);
    server->Handler = [](const StandInRequest&) {
        return Json(200, R"({"status":"OK","msg":"cennik","token":"t-1","Tuba":15,"CenaZaMetr":"125"})");
    };
    UTILStrStrList fields;
    fields.Add(QStringLiteral("user"), QStringLiteral("Żółć"));
    fields.Add(QStringLiteral("action"), QStringLiteral("getprice"));
    fields.Add(QStringLiteral("size"), QStringLiteral("150"));
    // Preset keys name the reply members to pick. Tuba's number 15 replaces its preset 10 as text.
    // Wysylka, missing from the reply, becomes empty rather than keeping its preset 20.
    gHttpReplyFields.Add(QStringLiteral("Tuba"), QStringLiteral("10"));
    gHttpReplyFields.Add(QStringLiteral("CenaZaMetr"), QString());
    gHttpReplyFields.Add(QStringLiteral("Wysylka"), QStringLiteral("20"));
    const QStringList ids = {QStringLiteral("7"), QStringLiteral("9")};

    // The returned value is the reply's token member.
    EXPECT_EQ(HttpPostForm(server->Host(), QStringLiteral("/vxprint.php"), fields, &ids, QStringLiteral("ids"), true),
              QStringLiteral("t-1"))
        << qPrintable(gHttpError);
    EXPECT_EQ(gHttpStatus, QStringLiteral("OK"));
    EXPECT_EQ(gHttpMessage, QStringLiteral("cennik"));
    EXPECT_EQ(gHttpReplyFields.ValueOf(QStringLiteral("Tuba")), QStringLiteral("15"));
    EXPECT_EQ(gHttpReplyFields.ValueOf(QStringLiteral("CenaZaMetr")), QStringLiteral("125"));
    EXPECT_EQ(gHttpReplyFields.ValueOf(QStringLiteral("Wysylka")), QString()) << "a missing member is empty, not its default";

    ASSERT_EQ(server->Requests.size(), 1);
    const StandInRequest& request = server->Requests.first();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/vxprint.php");
    EXPECT_TRUE(request.Header("Content-Type").startsWith("multipart/form-data"));
    const QByteArray& body = request.Body;
    const qsizetype action = body.indexOf("name=\"action\"");
    const qsizetype size = body.indexOf("name=\"size\"");
    const qsizetype user = body.indexOf("name=\"user\"");
    const qsizetype array = body.indexOf("name=\"ids[]\"");
    EXPECT_TRUE(action >= 0 && action < size && size < user && user < array);
    EXPECT_TRUE(body.contains(QStringLiteral("Żółć").toUtf8()));
}

struct PostCase {
    const char* name;
    StandInReply reply;
    const char* token;
    const char* status;
    const char* message;
};

class PostReply : public HttpTest, public ::testing::WithParamInterface<PostCase> {};

// gHttpStatus is set to "stale" first, so each case proves the call overwrites it. When no status
// is expected, gHttpError must explain the failure.
TEST_P(PostReply, FillsStatusAndMessage)
{
    LM_START_TLS(server);
    const PostCase& c = GetParam();
    const StandInReply reply = c.reply;
    server->Handler = [reply](const StandInRequest&) { return reply; };
    gHttpStatus = QStringLiteral("stale");
    EXPECT_EQ(HttpPostForm(server->Host(), QStringLiteral("/vxprint.php"), UTILStrStrList{}, false),
              QString::fromUtf8(c.token));
    EXPECT_EQ(gHttpStatus, QString::fromUtf8(c.status));
    EXPECT_EQ(gHttpMessage, QString::fromUtf8(c.message));
    if (QByteArray(c.status).isEmpty()) {
        EXPECT_FALSE(gHttpError.isEmpty()) << "a failure says why";
    }
}

// A 500 reply with JSON still fills status and message, but its token is not returned. Non-JSON
// text, a JSON array, a stalled body, a reset and a 302 (which is not followed) leave status,
// message and token empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostReply,
    ::testing::Values(
        PostCase{"okWithoutToken", Json(200, R"({"status":"OK","msg":"m"})"), "", "OK", "m"},
        PostCase{"serverErrorKeepsMembers", Json(500, R"({"status":"ER","msg":"awaria","token":"t"})"), "", "ER",
                 "awaria"},
        PostCase{"notJson", Json(200, "<html>Bad gateway</html>"), "", "", ""},
        PostCase{"jsonArray", Json(200, R"(["OK"])"), "", "", ""},
        PostCase{"stalledBody", Make(StandInReply::StallBody, 200, R"({"status":"OK")"), "", "", ""},
        PostCase{"reset", Make(StandInReply::Reset, 200), "", "", ""},
        PostCase{"redirectNotFollowed",
                 Make(StandInReply::Normal, 302, {}, {{"Location", "http://127.0.0.1:1/vxprint.php"}}), "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A field name holding a quote and CR/LF is percent-encoded inside the part's name, with " as %22,
// CR as %0D and LF as %0A. It therefore stays in one header line and cannot start a new header or
// part.
TEST_F(HttpTest, PartNamesCannotAddHeadersOrParts)
{
    LM_START_TLS(server);
    server->Handler = [](const StandInRequest&) { return Json(200, R"({"status":"OK"})"); };
    UTILStrStrList fields;
    fields.Add(QStringLiteral("a\"\r\nX-Injected: 1\r\n\r\nforged"), QStringLiteral("v"));
    HttpPostForm(server->Host(), QStringLiteral("/vxprint.php"), fields, false);
    ASSERT_EQ(server->Requests.size(), 1);
    const QByteArray& body = server->Requests.first().Body;
    EXPECT_FALSE(body.contains("\r\nX-Injected")) << body.constData();
    EXPECT_TRUE(body.contains("name=\"a%22%0D%0AX-Injected: 1%0D%0A%0D%0Aforged\""));
}

TEST_F(HttpTest, PostFormWithoutHostSaysSo)
{
    // An empty host gives an empty result and a "not set" message without any request.
    EXPECT_EQ(HttpPostForm(QString(), QStringLiteral("/vxprint.php"), UTILStrStrList{}, false), QString());
    EXPECT_TRUE(gHttpError.contains(QStringLiteral("not set"))) << qPrintable(gHttpError);
}

// The progress callback must get 0 first and 100 last, and only values up to 95 in between, which
// matches the UploadBarValue cap.
TEST_F(HttpTest, UploadSendsFileWithProgress)
{
    LM_START_TLS(server);
    server->Handler = [](const StandInRequest&) { return Json(200, R"({"status":"OK","msg":"https://shop/order/1"})"); };
    const QString pdf = dir.filePath(QStringLiteral("plakat_encrypt.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray("%PDF-1.7\n") + QByteArray(300000, 'p');
    file.write(content);
    file.close();
    UTILStrStrList fields;
    fields.Add(QStringLiteral("action"), QStringLiteral("addzlecenie"));
    fields.Add(QStringLiteral("user"), QStringLiteral("u1"));
    QList<int> bar;

    // The function returns an empty string here; the outcome is read from gHttpStatus and
    // gHttpMessage, whose message holds the reply's msg.
    EXPECT_EQ(HttpUploadFile([&bar](int value) { bar.append(value); }, server->Host(), QStringLiteral("/vxprint.php"),
                             fields, pdf, QStringLiteral("zlecenie")),
              QString());
    EXPECT_EQ(gHttpStatus, QStringLiteral("OK")) << qPrintable(gHttpError);
    EXPECT_EQ(gHttpMessage, QStringLiteral("https://shop/order/1"));
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar.first(), 0);
    EXPECT_EQ(bar.last(), 100);
    for (int i = 1; i + 1 < bar.size(); ++i)
        EXPECT_LE(bar[i], 95);

    ASSERT_EQ(server->Requests.size(), 1);
    const QByteArray& body = server->Requests.first().Body;
    // The body must carry the form fields, then a "filename" field, then the file part named after
    // the file, with its bytes unchanged.
    const qsizetype user = body.indexOf("name=\"user\"");
    const qsizetype fileName = body.indexOf("name=\"filename\"");
    const qsizetype part = body.indexOf("name=\"file\"; filename=\"plakat_encrypt.pdf\"");
    EXPECT_TRUE(user >= 0 && user < fileName && fileName < part);
    EXPECT_TRUE(body.contains(content));
}

TEST_F(HttpTest, UploadFailuresSayTheFileCannotBeRead)
{
    LM_START_TLS(server);
    server->Handler = [](const StandInRequest&) { return Make(StandInReply::Reset, 200); };
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    // Three causes: a missing file, an empty host, and a server that resets the connection.
    const std::pair<QString, QString> cases[] = {{dir.filePath(QStringLiteral("none.pdf")), server->Host()},
                                                 {pdf, QString()},
                                                 {pdf, server->Host()}};
    for (const auto& [path, host] : cases) {
        // Checked before each call, so the missing-file and no-host cases are shown to send
        // nothing.
        EXPECT_TRUE(server->Requests.isEmpty()) << "nothing is sent without a file or an address";
        // An empty callback is passed because no progress is checked here.
        HttpUploadFile({}, host, QStringLiteral("/vxprint.php"), UTILStrStrList{}, path, QStringLiteral("zlecenie"));
        // Each cause ends with status "ERROR" and the same fixed Polish message, plus a non-empty
        // gHttpError.
        EXPECT_EQ(gHttpStatus, QStringLiteral("ERROR"));
        EXPECT_EQ(gHttpMessage, QStringLiteral("Nie można wczytać pliku!"));
        EXPECT_FALSE(gHttpError.isEmpty());
    }
}

} // namespace
