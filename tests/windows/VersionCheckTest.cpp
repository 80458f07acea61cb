#include "ServiceTestSupport.h"

#include "foundation/IniDocument.h"
#include "windows/Managerunit.h"

#include <QFile>

using namespace windowtest;

namespace {

int Today()
{
    return int(QDate(1899, 12, 30).daysTo(FixedClock().Now().date()));
}

class VersionCheckTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        Start();
        // The settings file lives in the shared test HOME; each case starts without one.
        QFile::remove(gSettingsFile);
        gServiceAddresses.VersionCheck = Server.Url(QStringLiteral("/akt.php"));
        gServiceAddresses.UpdatePage = QStringLiteral("https://update.example/update.php");
    }

    static void SetDueDay(int day)
    {
        IniDocument file;
        file.SetValue(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), QString::number(day));
        QFile out(gSettingsFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.ToText().toUtf8());
    }

    static int DueDay()
    {
        QFile in(gSettingsFile);
        if (!in.open(QIODevice::ReadOnly))
            return 0;
        IniDocument file;
        file.ParseLines(QString::fromUtf8(in.readAll()).split(u'\n'));
        const QString* value = file.Value(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"));
        return value ? value->toInt() : 0;
    }
};

struct ReplyCase {
    const char* Name;
    StandInReply::Kind Behaviour;
    int Status;
    QByteArray Body;  // "@" stands for the program's own version
    bool Newer;
};

class VersionReplyTest : public VersionCheckTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(VersionReplyTest, OnlyAnotherNamedVersionAsksAndMovesTheDueDay)
{
    const ReplyCase& c = GetParam();
    Server.Handler = [&](const StandInRequest&) {
        StandInReply reply = Text(QByteArray(c.Body).replace("@", gVersionText.toUtf8()), c.Status);
        reply.Behaviour = c.Behaviour;
        return reply;
    };
    SetDueDay(Today() - 1);
    if (c.Newer)
        Ask.Answers.push_back(Prompter::Answer::No);
    TFormManager manager(Seams);
    manager.Sprawdczyjestnowawersjaprogramu1Click(true);

    ASSERT_EQ(Server.Requests.size(), 1);
    EXPECT_EQ(Server.Requests[0].Method, "GET");
    EXPECT_EQ(Server.Requests[0].Target, "/akt.php?akc=check&id=JW&ver=" + gVersionText.toUtf8());
    EXPECT_EQ(Ask.Questions.size(), c.Newer ? 1 : 0);
    EXPECT_EQ(DueDay(), c.Newer ? Today() + 7 : Today() - 1);
    EXPECT_TRUE(Desktop.Opened.isEmpty());
    EXPECT_TRUE(Ask.Messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Replies, VersionReplyTest,
    ::testing::Values(ReplyCase{"another", StandInReply::Normal, 200, "OK:9.9.9.9", true},
                      ReplyCase{"older", StandInReply::Normal, 200, "OK:0.1", true},
                      ReplyCase{"empty", StandInReply::Normal, 200, "OK:", false},
                      ReplyCase{"own", StandInReply::Normal, 200, "OK:@", false},
                      ReplyCase{"ownWithLineBreak", StandInReply::Normal, 200, "OK:@\r\n", false},
                      ReplyCase{"noAnswer", StandInReply::Normal, 200, "maintenance", false},
                      ReplyCase{"serverError", StandInReply::Normal, 500, "OK:9.9", false},
                      ReplyCase{"stall", StandInReply::StallBody, 200, "OK:9.9", false},
                      ReplyCase{"silent", StandInReply::Silent, 200, "", false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.Name); });

TEST_F(VersionCheckTest, YesOpensTheUpdatePage)
{
    Server.Handler = [](const StandInRequest&) { return Text("OK:9.9.9.9\n"); };
    SetDueDay(Today() - 1);
    Ask.Answers.push_back(Prompter::Answer::Yes);
    TFormManager manager(Seams);
    manager.Sprawdczyjestnowawersjaprogramu1Click(true);
    EXPECT_EQ(Desktop.Opened, QStringList{QStringLiteral("https://update.example/update.php?id=&ver=") + gVersionText});
}

TEST_F(VersionCheckTest, DueDayDecidesWhetherToAsk)
{
    Server.Handler = [](const StandInRequest&) { return Text("OK:9.9"); };
    TFormManager manager(Seams);
    manager.Sprawdczyjestnowawersjaprogramu1Click(true);
    EXPECT_EQ(DueDay(), Today() + 4) << "the first start only sets the due day";
    SetDueDay(Today());
    manager.Sprawdczyjestnowawersjaprogramu1Click(true);
    EXPECT_TRUE(Server.Requests.isEmpty()) << "a due day of today is not yet due";
}

TEST_F(VersionCheckTest, ClosedPortIsSilent)
{
    gServiceAddresses.VersionCheck = ClosedAddress(QStringLiteral("/akt.php"));
    SetDueDay(Today() - 1);
    TFormManager manager(Seams);
    EXPECT_FALSE(manager.CheckForNewVersion());
    EXPECT_TRUE(Ask.Messages.isEmpty());
}

TEST_F(VersionCheckTest, OverVerifiedTls)
{
    HttpStandIn* tls = StartTls();
    if (!tls)
        GTEST_SKIP() << "the openssl command could not make a test certificate";
    tls->Handler = [](const StandInRequest&) { return Text("OK:9.9"); };
    gServiceAddresses.VersionCheck = tls->Url(QStringLiteral("/akt.php"));
    TFormManager manager(Seams);
    EXPECT_TRUE(manager.CheckForNewVersion());
    gHttpSettings.ExtraCaCertificates.clear();
    EXPECT_FALSE(manager.CheckForNewVersion()) << "an untrusted certificate is refused";
    EXPECT_EQ(tls->Requests.size(), 1);
}

TEST_F(VersionCheckTest, UnsetAddressesSaySo)
{
    gServiceAddresses = ServiceAddresses{};
    TFormManager manager(Seams);
    manager.Sprawdczyjestnowawersjaprogramu1Click(true);
    EXPECT_TRUE(Ask.Messages.isEmpty()) << "the start stays quiet";
    EXPECT_EQ(DueDay(), 0);
    manager.Sprawdczyjestnowawersjaprogramu1Click(false);
    manager.Pomocdoprogramuonline1Click();
    EXPECT_EQ(Ask.Messages.size(), 2);
    EXPECT_TRUE(Desktop.Opened.isEmpty());
}

TEST_F(VersionCheckTest, OnlineHelpOpensThroughTheShell)
{
    gServiceAddresses.OnlineHelp = QStringLiteral("https://help.example/pomoc-techniczna/pomoc-ostrelle/");
    TFormManager manager(Seams);
    manager.Pomocdoprogramuonline1Click();
    EXPECT_EQ(Desktop.Opened, QStringList{gServiceAddresses.OnlineHelp});
}

} // namespace
