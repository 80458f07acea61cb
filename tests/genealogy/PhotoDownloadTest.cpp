#include "VxTestSupport.h"

#include "common/HttpStandIn.h"
#include "foundation/Http_manager.h"
#include "foundation/Miniaturyunit.h"
#include "foundation/TextFormat.h"
#include "genealogy/Photodownload.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <deque>
#include <stdexcept>
#include <vector>

namespace {

// Encodes a 4x3 solid image as PNG in memory, so the tests have real picture bytes both to serve
// and to compare a cached file against.
QByteArray PngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A reply the code under test accepts as a picture: PNG content type with a decodable PNG body,
// other reply fields left at their defaults.
StandInReply Picture()
{
    StandInReply reply;
    reply.ContentType = "image/png";
    reply.Body = PngBytes();
    return reply;
}

// A database with a download folder, the stand-in server answering pictures, and a scripted
// question that takes its answers from a queue (0, closed without an answer, when it runs out).
class PhotoTest : public vxtest::DatabaseTest {
protected:
    // The globals set here are shared by the whole process, which is why TearDown puts them back.
    void SetUp() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        gHttpSettings = HttpSettings{};
        // A 400 ms timeout keeps the stalled-body and reset cases short; TotalTimeoutMs is a
        // separate, much larger bound.
        gHttpSettings.TimeoutMs = 400;
        gHttpSettings.TotalTimeoutMs = 20000;
        gPhotoDownloadError.clear();
        ASSERT_TRUE(root.isValid());
        // The server must be running before Url() can build addresses with its port.
        ASSERT_TRUE(server.Start());
        // By default every request gets the same PNG, whatever its path.
        server.Handler = [](const StandInRequest&) { return Picture(); };
        base.DownloadFolder = Folder() + u'/';
        base.LastXmlFile = QStringLiteral("/dane/rodzina.xml");
        // Records each question, then hands out the next scripted answer; an empty queue gives 0,
        // which the tests treat as a dialog closed without an answer.
        gPhotoDownloadAsker = [this](const PhotoDownloadQuestion& question) {
            questions.push_back(question);
            if (answers.empty())
                return 0;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
    void TearDown() override
    {
        // The asker lambda captures this fixture, so it is cleared before the fixture is
        // destroyed.
        gPhotoDownloadAsker = nullptr;
        gHttpSettings = HttpSettings{};
        gPhotoDownloadError.clear();
    }

    QString Folder() const { return root.filePath(QStringLiteral("Download")); }
    QString Url(const char* target) const { return server.Url(QString::fromUtf8(target)); }
    // The expected cache path, built with the same UrlCacheFilePath from the folder, the data file
    // name and the address.
    QString CacheOf(const QString& url) const { return UrlCacheFilePath(Folder(), base.LastXmlFile, url); }
    // Hidden files are listed too, so a leftover dot-file from a download would be counted.
    QStringList CachedFiles() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden); }
    // Seeds the cache with the PNG under the name the code would choose, so a lookup finds it
    // without a request.
    void PutInCache(const QString& url)
    {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QFile file(CacheOf(url));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PngBytes());
    }

    QTemporaryDir root;
    HttpStandIn server;
    std::deque<int> answers;
    std::vector<PhotoDownloadQuestion> questions;
};

// A single Yes covers the whole run: the second address downloads without a second question,
// giving two requests and two cache files.
TEST_F(PhotoTest, YesDownloadsAndTheRestOfTheRunAsksNoMore)
{
    answers = {kPhotoDownloadYes};
    const QString first = Url("/zdjecia/a.jpg");
    const QString second = Url("/zdjecia/b.png");

    EXPECT_EQ(base.LocalPhotoPath(first, true), CacheOf(first)) << qPrintable(gPhotoDownloadError);
    EXPECT_EQ(base.LocalPhotoPath(second, true), CacheOf(second));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Title, QStringLiteral("Import zdjęć"));
    EXPECT_EQ(questions[0].Text,
              QStringLiteral("Pliki zdjęć znajdują się na serwerach internetowych.\n\nCzy chcesz je pobrać?"));
    EXPECT_EQ(questions[0].YesButton, QStringLiteral("Tak"));
    EXPECT_EQ(questions[0].NoButton, QStringLiteral("Nie"));
    EXPECT_TRUE(base.DownloadsAgreed);
    EXPECT_EQ(server.Requests.size(), 2);
    QFile cached(CacheOf(first));
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    EXPECT_EQ(cached.readAll(), PngBytes());
    EXPECT_EQ(CachedFiles().size(), 2) << "no side file is left";
}

// One consent scenario: the scripted answers, whether an asker is installed, and the expected
// outcome for the new second address, the question count and the DownloadsAgreed and
// DownloadsAllowed flags.
struct ConsentCase {
    const char* name;
    std::vector<int> answers;
    bool hasAsker;
    bool secondDownloaded;
    size_t questions;
    bool agreed;
    bool allowed;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ConsentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Consent : public PhotoTest, public ::testing::WithParamInterface<ConsentCase> {};

// The first address gets the answer; the second address is new, the third already cached.
TEST_P(Consent, AnswerDecidesTheRun)
{
    const ConsentCase& c = GetParam();
    answers.assign(c.answers.begin(), c.answers.end());
    if (!c.hasAsker)
        gPhotoDownloadAsker = nullptr;
    const QString first = Url("/a.jpg");
    const QString second = Url("/b.jpg");
    const QString cached = Url("/c.jpg");
    PutInCache(cached);
    // Only a first answer of Yes downloads the first address; 0, 7 or No leave it as given.
    const bool firstDownloaded = !c.answers.empty() && c.answers.front() == kPhotoDownloadYes;

    EXPECT_EQ(base.LocalPhotoPath(first, true), firstDownloaded ? CacheOf(first) : first);
    EXPECT_EQ(base.LocalPhotoPath(second, true), c.secondDownloaded ? CacheOf(second) : second);
    EXPECT_EQ(base.LocalPhotoPath(cached, true), c.allowed ? CacheOf(cached) : cached)
        << "after a refusal not even cached files are used";
    EXPECT_EQ(questions.size(), c.questions);
    EXPECT_EQ(base.DownloadsAgreed, c.agreed);
    EXPECT_EQ(base.DownloadsAllowed, c.allowed);
    // One request per downloaded address; the pre-cached third address never reaches the server.
    EXPECT_EQ(server.Requests.size(), int(firstDownloaded) + int(c.secondDownloaded));
}

// Traces: closedThenYes answers 7, treated like closing, so the second address asks again, gets
// Yes and downloads, giving two questions. closedAsksAgain keeps DownloadsAllowed true because
// closing is not a refusal, so the cached file is still used. noAskerDownloadsNothing asks nothing
// yet still uses the cache.
INSTANTIATE_TEST_SUITE_P(
    Answers, Consent,
    ::testing::Values(ConsentCase{"yes", {kPhotoDownloadYes}, true, true, 1, true, true},
                      ConsentCase{"no", {kPhotoDownloadNo}, true, false, 1, false, false},
                      ConsentCase{"closedAsksAgain", {0, 0}, true, false, 2, false, true},
                      ConsentCase{"closedThenYes", {7, kPhotoDownloadYes}, true, true, 2, true, true},
                      ConsentCase{"noAskerDownloadsNothing", {}, false, false, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The test expects the exception not to escape LocalPhotoPath: the address comes back, downloads
// stay allowed and no request is sent.
TEST_F(PhotoTest, AskerThatThrowsCountsAsClosed)
{
    gPhotoDownloadAsker = [](const PhotoDownloadQuestion&) -> int { throw std::runtime_error("dialog failed"); };
    const QString url = Url("/a.jpg");
    EXPECT_EQ(base.LocalPhotoPath(url, true), url);
    EXPECT_TRUE(base.DownloadsAllowed);
    EXPECT_TRUE(server.Requests.isEmpty());
}

// A cached file is returned again without a request, and a fresh VX_Baza with the same folder and
// data file uses it before any agreement.
TEST_F(PhotoTest, CachedFileIsReusedWithoutRequestOrQuestion)
{
    answers = {kPhotoDownloadYes};
    const QString url = Url("/a.jpg");
    ASSERT_EQ(base.LocalPhotoPath(url, true), CacheOf(url));
    EXPECT_EQ(base.LocalPhotoPath(url, true), CacheOf(url));
    EXPECT_EQ(server.Requests.size(), 1);

    // The next run has not agreed yet, and still uses the cache without asking.
    VX_Baza nextRun;
    nextRun.DownloadFolder = base.DownloadFolder;
    nextRun.LastXmlFile = base.LastXmlFile;
    EXPECT_EQ(nextRun.LocalPhotoPath(url, true), CacheOf(url));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(server.Requests.size(), 1);
}

// The cache name depends on the data file, so switching LastXmlFile gives a second file and a
// second request for the same address.
TEST_F(PhotoTest, SameAddressInAnotherDataFileIsCachedAgain)
{
    answers = {kPhotoDownloadYes};
    const QString url = Url("/a.jpg");
    const QString first = base.LocalPhotoPath(url, true);
    base.LastXmlFile = QStringLiteral("/dane/inna.xml");
    const QString second = base.LocalPhotoPath(url, true);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, CacheOf(url));
    EXPECT_EQ(server.Requests.size(), 2);
    EXPECT_EQ(CachedFiles().size(), 2);
}

// With false PhotoPathById returns the recorded address even when cached, with true the cached
// copy; the first record of an id wins, and an id without a path, an unknown id or -1 give an
// empty string. No step here downloads or asks.
TEST_F(PhotoTest, PhotoIdLookupAndThePersonListWithoutDownload)
{
    answers = {kPhotoDownloadYes};
    const QString url = Url("/a.jpg");
    PutInCache(url);
    base.AddPhoto(7, url);
    // A second record for id 7; the lookup must still return the first.
    base.AddPhoto(7, QStringLiteral("/second/record.jpg"));
    base.AddPhoto(8, QStringLiteral("[#]\\img\\a.jpg"));
    base.RegisterPhotoId(9);

    EXPECT_EQ(base.PhotoPathById(7, false), url) << "the person list shows the address even when cached";
    EXPECT_EQ(base.PhotoPathById(7, true), CacheOf(url));
    EXPECT_EQ(base.PhotoPathById(8, true), QStringLiteral("[#]\\img\\a.jpg"));
    EXPECT_EQ(base.PhotoPathById(9, true), QString());
    EXPECT_EQ(base.PhotoPathById(99, true), QString());
    EXPECT_EQ(base.PhotoPathById(-1, true), QString());

    // An uncached address looked up with false comes back as given, without the question that true
    // would raise.
    const QString fresh = Url("/fresh.jpg");
    base.AddPhoto(10, fresh);
    EXPECT_EQ(base.PhotoPathById(10, false), fresh);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(server.Requests.isEmpty());
}

struct UnchangedCase {
    const char* name;
    const char* text;
    bool onServer;      // text is a target on the stand-in server
    bool withFolder;
};

void PrintTo(const UnchangedCase& c, std::ostream* os)
{
    *os << c.name;
}

class Unchanged : public PhotoTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(Unchanged, ReturnedAsGivenWithoutAQuestion)
{
    // Yes is queued so that any question would lead to a download; the checks prove none happens.
    answers = {kPhotoDownloadYes};
    const UnchangedCase& c = GetParam();
    if (!c.withFolder)
        base.DownloadFolder.clear();
    const QString text = c.onServer ? Url(c.text) : QString::fromUtf8(c.text);
    EXPECT_EQ(base.LocalPhotoPath(text, true), text);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(server.Requests.isEmpty());
    EXPECT_TRUE(CachedFiles().isEmpty());
}

// Per these cases, a server address is left alone when its last segment has no extension or one of
// two or five letters, or the dot sits only in a folder name; ftp, local, Windows and multimedia
// paths and a missing download folder are left alone too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unchanged,
    ::testing::Values(UnchangedCase{"empty", "", false, true},
                      UnchangedCase{"localFile", "/home/jan/zdjecia/a.jpg", false, true},
                      UnchangedCase{"windowsPath", "C:\\Zdjecia\\a.jpg", false, true},
                      UnchangedCase{"multimediaPath", "[#]\\img\\a.jpg", false, true},
                      UnchangedCase{"noExtension", "/zdjecie", true, true},
                      UnchangedCase{"twoLetterExtension", "/zdjecie.jp", true, true},
                      UnchangedCase{"fiveLetterExtension", "/zdjecie.jpegx", true, true},
                      UnchangedCase{"dotInFolderOnly", "/a.b/c", true, true},
                      UnchangedCase{"ftpAddress", "ftp://127.0.0.1/a.jpg", false, true},
                      UnchangedCase{"noDownloadFolder", "/a.jpg", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

StandInReply Reply(StandInReply::Kind kind, int status, const QByteArray& type, const QByteArray& body,
                   QList<std::pair<QByteArray, QByteArray>> headers = {})
{
    StandInReply reply;
    reply.Behaviour = kind;
    reply.Status = status;
    reply.ContentType = type;
    reply.Body = body;
    reply.Headers = std::move(headers);
    return reply;
}

struct BadReplyCase {
    const char* name;
    StandInReply reply;
};

void PrintTo(const BadReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadReply : public PhotoTest, public ::testing::WithParamInterface<BadReplyCase> {};

// Each bad reply leaves the address as given, sets an error text and writes nothing to the folder;
// the address is then remembered as failed, so a second lookup sends no request and asks nothing.
TEST_P(BadReply, FailsCleanlyAndIsNotFetchedAgain)
{
    answers = {kPhotoDownloadYes};
    StandInReply reply = GetParam().reply;
    // The redirect Location holds a PORT placeholder that only the running server can fill in.
    for (auto& [name, value] : reply.Headers)
        value.replace("PORT", QByteArray::number(server.serverPort()));
    server.Handler = [reply](const StandInRequest&) { return reply; };
    const QString url = Url("/a.jpg");

    EXPECT_EQ(base.LocalPhotoPath(url, true), url);
    EXPECT_FALSE(gPhotoDownloadError.isEmpty());
    EXPECT_TRUE(CachedFiles().isEmpty()) << qPrintable(CachedFiles().join(u' '));
    const qsizetype requests = server.Requests.size();
    // At least one request was sent; the count is read rather than fixed, and only has to stay the
    // same on the second lookup.
    EXPECT_GE(requests, 1);

    EXPECT_EQ(base.LocalPhotoPath(url, true), url);
    EXPECT_EQ(server.Requests.size(), requests) << "a failed address is not fetched again in this run";
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(base.DownloadsAgreed);
}

// A 500, HTML under an image type, an empty body, a body stopping after 20 bytes, a reset
// connection, and redirects to https or ftp must each fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadReply,
    ::testing::Values(
        BadReplyCase{"serverError", Reply(StandInReply::Normal, 500, "text/html", "<html>error</html>")},
        BadReplyCase{"notAPicture", Reply(StandInReply::Normal, 200, "image/jpeg", "<html>Not found</html>")},
        BadReplyCase{"emptyBody", Reply(StandInReply::Normal, 200, "image/jpeg", {})},
        BadReplyCase{"stalledBody", Reply(StandInReply::StallBody, 200, "image/png", PngBytes().left(20))},
        BadReplyCase{"connectionReset", Reply(StandInReply::Reset, 200, "image/png", {})},
        BadReplyCase{"redirectToHttps", Reply(StandInReply::Normal, 302, "text/html", {},
                                              {{"Location", "https://127.0.0.1:PORT/a.jpg"}})},
        BadReplyCase{"redirectToFtp",
                     Reply(StandInReply::Normal, 301, "text/html", {}, {{"Location", "ftp://127.0.0.1/a.jpg"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoTest, NotAPictureSaysSo)
{
    answers = {kPhotoDownloadYes};
    server.Handler = [](const StandInRequest&) {
        return Reply(StandInReply::Normal, 200, "image/jpeg", "<html>Not found</html>");
    };
    const QString url = Url("/a.jpg");
    EXPECT_EQ(base.LocalPhotoPath(url, true), url);
    // The not-a-picture case sets a specific message: MSG_ZDJECIE_NIE_OBRAZ formatted with the
    // address.
    EXPECT_EQ(gPhotoDownloadError, FormatChecked(LangText("MSG_ZDJECIE_NIE_OBRAZ"), {url}));
}

// A server target that tries to steer the cache file name, and whether the code is expected to
// cache it at all.
struct TrickyCase {
    const char* name;
    const char* target;
    bool cached;
};

void PrintTo(const TrickyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrickyAddress : public PhotoTest, public ::testing::WithParamInterface<TrickyCase> {};

// Whatever the address holds, a cached result lies directly in the download folder, each cached
// name is 32 uppercase hex digits with a 3 or 4 character alphanumeric extension, and nothing but
// Download appears under the temporary root.
TEST_P(TrickyAddress, StaysInsideTheDownloadFolder)
{
    answers = {kPhotoDownloadYes};
    const QString url = Url(GetParam().target);
    const QString result = base.LocalPhotoPath(url, true);
    if (GetParam().cached) {
        EXPECT_EQ(result, CacheOf(url)) << qPrintable(gPhotoDownloadError);
    } else {
        EXPECT_EQ(result, url);
    }
    // Checked only when something was cached; an unchanged address is not a file path.
    if (result != url) {
        EXPECT_EQ(QFileInfo(result).absolutePath(), QFileInfo(Folder()).absoluteFilePath());
    }
    const QRegularExpression cacheName(QStringLiteral("^[0-9A-F]{32}\\.[A-Za-z0-9]{3,4}$"));
    for (const QString& name : CachedFiles())
        EXPECT_TRUE(cacheName.match(name).hasMatch()) << qPrintable(name);
    // Hidden entries are included so a file written beside the Download folder would show.
    const QStringList rootEntries = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(rootEntries.isEmpty() || rootEntries == QStringList{QStringLiteral("Download")})
        << qPrintable(rootEntries.join(u' '));
}

// Query strings, dot segments, encoded dots and a colon still cache under a hashed name; the
// backslash and encoded-slash targets are expected to come back uncached.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrickyAddress,
    ::testing::Values(TrickyCase{"queryString", "/a/b.jpg?x=../../c.png&y=d.gif", true},
                      TrickyCase{"dotDotSegments", "/a/../../../../evil.jpg", true},
                      TrickyCase{"encodedDotDot", "/%2e%2e/%2e%2e/evil.png", true},
                      TrickyCase{"backslashes", "/x\\..\\..\\evil.jpg", false},
                      TrickyCase{"backslashExtension", "/evil.j\\..\\x", false},
                      TrickyCase{"encodedSlashInExtension", "/evil.j%2F..", false},
                      TrickyCase{"colonExtension", "/evil:.jpg", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
