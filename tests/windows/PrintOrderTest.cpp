#include "ServiceTestSupport.h"

#include "windows/ZlecenieWydruku.h"

#include "foundation/LangManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <qpdf/QPDF.hh>

using namespace windowtest;

namespace {

StandInReply Json(const QJsonObject& object, int status = 200)
{
    StandInReply reply;
    reply.Status = status;
    reply.Body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

// The parts of a multipart body in order: name and content.
QList<std::pair<QByteArray, QByteArray>> Parts(const StandInRequest& request)
{
    const QByteArray type = request.Header("Content-Type");
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
    QList<std::pair<QByteArray, QByteArray>> parts;
    qsizetype from = request.Body.indexOf(boundary);
    while (from >= 0) {
        const qsizetype start = from + boundary.size() + 2;
        const qsizetype next = request.Body.indexOf(boundary, start);
        if (next < 0)
            break;
        const QByteArray part = request.Body.mid(start, next - start - 2);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        const QRegularExpressionMatch name = QRegularExpression(QStringLiteral("name=\"([^\"]+)\"")).match(QString::fromLatin1(part.left(headEnd)));
        parts.append({name.captured(1).toLatin1(), part.mid(headEnd + 4)});
        from = next;
    }
    return parts;
}

class PrintOrderTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        Start(QStringLiteral("ostrelle"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        tls = StartTls();
        if (tls)
            gServiceAddresses.PrintService = tls->Host();
        gPrintUserId = QStringLiteral("u-1");
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ServiceFixture::TearDown();
    }

    QString PosterPdf()
    {
        const QString path = m_temp.filePath(QStringLiteral("plakat.pdf"));
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Drzewo rodziny Nowaków"));
        painter.end();
        return path;
    }

    // Opens the window for a print and answers its price request.
    void Open(TFormZlecenieWydruku& window, int lengthCm, const QString& size = QString())
    {
        window.Setup(PosterPdf(), lengthCm, size);
        window.FormActivate();
        window.Timer1Timer();
    }

    QString Label(TFormZlecenieWydruku& window, const char* name) { return window.findChild<QLabel*>(QLatin1String(name))->text(); }
    void Consent(TFormZlecenieWydruku& window, bool first, bool second)
    {
        window.findChild<QCheckBox*>(QStringLiteral("HTMLCheckBoxZgoda1"))->setChecked(first);
        window.findChild<QCheckBox*>(QStringLiteral("HTMLCheckBoxZgoda2"))->setChecked(second);
    }
    QPushButton* OrderButton(TFormZlecenieWydruku& window) { return window.findChild<QPushButton*>(QStringLiteral("ButtonZamowWydruk")); }

    HttpStandIn* tls = nullptr;
};

#define LM_REQUIRE_TLS() \
    if (!tls)            \
    GTEST_SKIP() << "the openssl command could not make a test certificate"

struct PriceCase {
    const char* Name;
    QJsonObject Reply;
    int LengthCm;
    const char* Print;
    const char* Tube;
    const char* Shipping;
    const char* Total;
};

class PriceListTest : public PrintOrderTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceListTest, PricesFollowTheReplyWithinBounds)
{
    LM_REQUIRE_TLS();
    const PriceCase& c = GetParam();
    tls->Handler = [&](const StandInRequest&) { return Json(c.Reply); };
    TFormZlecenieWydruku window(Seams);
    Open(window, c.LengthCm);
    ASSERT_EQ(tls->Requests.size(), 1);
    const auto parts = Parts(tls->Requests[0]);
    EXPECT_EQ(parts, (QList<std::pair<QByteArray, QByteArray>>{{"action", "getprice"}, {"user", "u-1"}}));
    EXPECT_EQ(Label(window, "LabelSzerokosc"), QString::number(c.LengthCm) + QStringLiteral(" cm"));
    EXPECT_EQ(Label(window, "LabelKosztWydruku"), QString::fromUtf8(c.Print));
    EXPECT_EQ(Label(window, "LabelTuba"), QString::fromUtf8(c.Tube));
    EXPECT_EQ(Label(window, "LabelKosztWysylki"), QString::fromUtf8(c.Shipping));
    EXPECT_EQ(Label(window, "LabelKosztCalosc"), QString::fromUtf8(c.Total));
    EXPECT_TRUE(Ask.Messages.isEmpty());
}

const QJsonObject kOk{{"status", "OK"}, {"msg", "cennik 2024"}};

QJsonObject With(QJsonObject object, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

INSTANTIATE_TEST_SUITE_P(Replies, PriceListTest,
    ::testing::Values(
        PriceCase{"defaultsRaisedToMinimum", kOk, 150, "40,00 PLN", "10,00 PLN", "20,00 PLN", "70,00 PLN"},
        PriceCase{"byLength", kOk, 500, "62,50 PLN", "10,00 PLN", "20,00 PLN", "92,50 PLN"},
        PriceCase{"goodMembers",
                  With(kOk, {{"Tuba", "12"}, {"Wysylka", "15"}, {"CenaMinimalna", "35.9"}, {"CenaZaMetr", "200"}}), 100,
                  "35,00 PLN", "12,00 PLN", "15,00 PLN", "62,00 PLN"},
        PriceCase{"badMembers",
                  With(kOk, {{"Tuba", ""}, {"Wysylka", "abc"}, {"CenaMinimalna", "500"}, {"CenaZaMetr", "400"}}), 500,
                  "62,50 PLN", "10,00 PLN", "20,00 PLN", "92,50 PLN"}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.Name); });

TEST_F(PrintOrderTest, PriceListIsFetchedOncePerRun)
{
    LM_REQUIRE_TLS();
    tls->Handler = [](const StandInRequest&) { return Json(With(kOk, {{"CenaZaMetr", "200"}})); };
    TFormZlecenieWydruku window(Seams);
    Open(window, 500);
    window.Setup(PosterPdf(), 500, QStringLiteral("50 x 70 cm"));
    window.FormActivate();
    EXPECT_EQ(tls->Requests.size(), 1);
    EXPECT_EQ(Label(window, "LabelKosztWydruku"), QStringLiteral("100,00 PLN"));
    EXPECT_EQ(Label(window, "LabelSzerokosc"), QStringLiteral("50 x 70 cm"));
}

TEST_F(PrintOrderTest, NoPriceListClosesTheWindow)
{
    LM_REQUIRE_TLS();
    tls->Handler = [](const StandInRequest&) { return Json({{"status", "ERROR"}, {"msg", "<b>awaria</b>"}}); };
    TFormZlecenieWydruku window(Seams);
    window.show();
    Open(window, 150);
    QApplication::processEvents();
    EXPECT_EQ(Ask.Messages, QStringList{QStringLiteral("Nie można pobrać aktualnego cennika wydruku.")});
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.PriceListText.isEmpty());
}

TEST_F(PrintOrderTest, UnsetAddressSaysSo)
{
    gServiceAddresses.PrintService.clear();
    TFormZlecenieWydruku window(Seams);
    Open(window, 150);
    EXPECT_EQ(Ask.Messages, QStringList{LangText("MSG_HTTP_NO_ADDRESS")});
}

TEST_F(PrintOrderTest, UntrustedServerGetsNothing)
{
    LM_REQUIRE_TLS();
    gHttpSettings.ExtraCaCertificates.clear();
    TFormZlecenieWydruku window(Seams);
    Open(window, 150);
    EXPECT_TRUE(tls->Requests.isEmpty());
    EXPECT_EQ(Ask.Messages.size(), 1);
}

TEST_F(PrintOrderTest, OrderSendsAnEncryptedCopyAndShowsTheLink)
{
    LM_REQUIRE_TLS();
    tls->Handler = [](const StandInRequest& request) {
        if (request.Body.contains("addzlecenie"))
            return Json({{"status", "OK"}, {"msg", "https://sklep.example/zamowienie?id=7"}});
        return Json(kOk);
    };
    TFormZlecenieWydruku window(Seams);
    Open(window, 150);
    Consent(window, true, false);
    EXPECT_FALSE(OrderButton(window)->isEnabled());
    Consent(window, true, true);
    ASSERT_TRUE(OrderButton(window)->isEnabled());
    OrderButton(window)->click();

    ASSERT_EQ(tls->Requests.size(), 2);
    const auto parts = Parts(tls->Requests[1]);
    QByteArrayList names;
    for (const auto& part : parts)
        names << part.first;
    EXPECT_EQ(names, (QByteArrayList{"action", "password", "size", "user", "filename", "file"}));
    const QByteArray password = parts[1].second;
    EXPECT_EQ(parts[2].second, "150");
    EXPECT_EQ(parts[4].second, "zlecenie");
    const QByteArray file = parts[5].second;
    QPDF opened;
    EXPECT_NO_THROW(opened.processMemoryFile("order", file.constData(), size_t(file.size()), password.constData()));
    EXPECT_TRUE(opened.isEncrypted());
    QPDF refused;
    EXPECT_ANY_THROW(refused.processMemoryFile("order", file.constData(), size_t(file.size()), "wrong"));

    EXPECT_FALSE(QFile::exists(m_temp.filePath(QStringLiteral("plakat_encrypt.pdf"))));
    const QString link = Label(window, "HTMLabelLink");
    EXPECT_TRUE(link.contains(QStringLiteral("href=\"https://sklep.example/zamowienie?id=7\""))) << qPrintable(link);
    EXPECT_FALSE(OrderButton(window)->isEnabled());
    EXPECT_FALSE(window.findChild<QCheckBox*>(QStringLiteral("HTMLCheckBoxZgoda1"))->isEnabled());
}

TEST_F(PrintOrderTest, ProgressReachesTheEnd)
{
    LM_REQUIRE_TLS();
    tls->Handler = [](const StandInRequest&) { return Json(kOk); };
    QList<int> values;
    TFormZlecenieWydruku window(Seams);
    Open(window, 150);
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&values](int value) { values << value; });
    Consent(window, true, true);
    OrderButton(window)->click();
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.last(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(PrintOrderTest, ClosingMidUploadAsksAndWaitsForTheEnd)
{
    LM_REQUIRE_TLS();
    tls->Handler = [](const StandInRequest&) { return Json(kOk); };
    TFormZlecenieWydruku window(Seams);
    window.show();
    Open(window, 150);
    Consent(window, true, true);
    Ask.Answers.push_back(Prompter::Answer::Yes);
    bool visibleAfterAnswer = false;
    QTimer::singleShot(0, &window, [&] {
        window.close();
        visibleAfterAnswer = window.isVisible();
        OrderButton(window)->click();  // a second start while the first runs does nothing
    });
    OrderButton(window)->click();
    EXPECT_EQ(Ask.Questions.size(), 1);
    EXPECT_TRUE(visibleAfterAnswer) << "the upload is not cut off";
    EXPECT_FALSE(window.isVisible()) << "the window closes once the upload has ended";
    EXPECT_EQ(tls->Requests.size(), 2);
}

struct OrderReplyCase {
    const char* Name;
    int Status;
    QJsonObject Reply;
    bool Link;
    const char* Message;
};

class OrderReplyTest : public PrintOrderTest, public ::testing::WithParamInterface<OrderReplyCase> {};

TEST_P(OrderReplyTest, ServerTextStaysText)
{
    LM_REQUIRE_TLS();
    const OrderReplyCase& c = GetParam();
    tls->Handler = [&](const StandInRequest& request) {
        return request.Body.contains("addzlecenie") ? Json(c.Reply, c.Status) : Json(kOk);
    };
    TFormZlecenieWydruku window(Seams);
    Open(window, 150);
    Consent(window, true, true);
    OrderButton(window)->click();
    EXPECT_FALSE(QFile::exists(m_temp.filePath(QStringLiteral("plakat_encrypt.pdf"))));
    const QString link = Label(window, "HTMLabelLink");
    EXPECT_EQ(link.contains(QStringLiteral("<a ")), c.Link) << qPrintable(link);
    EXPECT_FALSE(link.contains(QStringLiteral("<b>")));
    EXPECT_EQ(Ask.Messages, c.Message ? QStringList{QString::fromUtf8(c.Message)} : QStringList{});
    EXPECT_EQ(OrderButton(window)->isEnabled(), c.Message != nullptr) << "a failed order can be sent again";
}

INSTANTIATE_TEST_SUITE_P(Replies, OrderReplyTest,
    ::testing::Values(
        OrderReplyCase{"plainAddress", 200, {{"status", "OK"}, {"msg", "http://sklep.example/z"}}, false, nullptr},
        OrderReplyCase{"markup", 200, {{"status", "OK"}, {"msg", "<b>javascript:x</b>"}}, false, nullptr},
        OrderReplyCase{"refused", 200, {{"status", "ERROR"}, {"msg", "Plik jest za duży"}}, false, "Plik jest za duży"},
        OrderReplyCase{"serverError", 500, {{"status", "ERROR"}, {"msg", "Awaria"}}, false, "Awaria"}),
    [](const ::testing::TestParamInfo<OrderReplyCase>& info) { return std::string(info.param.Name); });

TEST(PrintOrderValues, BoundedIntOfText)
{
    struct Case {
        const char* Text;
        int Expected;
    } cases[] = {{"", 10}, {"  ", 10}, {"15", 15}, {"35.9", 35}, {"abc", 0}, {"400", 10}, {"$1F", 31}, {"-5", 10}};
    for (const Case& c : cases)
        EXPECT_EQ(TFormZlecenieWydruku::BoundedIntOfText(QString::fromLatin1(c.Text), 10, 0, 300), c.Expected) << c.Text;
    EXPECT_EQ(TFormZlecenieWydruku::BoundedIntOfText(QStringLiteral("-5"), 10, -999999, -999999), -5);
}

TEST(PrintOrderValues, PasswordsAreLettersAndDigits)
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString password = TFormZlecenieWydruku::NewOrderPassword();
        EXPECT_GE(password.size(), 10);
        EXPECT_LE(password.size(), 14);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-zA-Z0-9]+$")).match(password).hasMatch()) << qPrintable(password);
        seen << password;
    }
    EXPECT_EQ(seen.size(), 200);
}

} // namespace
