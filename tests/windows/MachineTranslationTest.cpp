#include "ServiceTestSupport.h"
#include "common/ScopedLanguage.h"

#include "windows/Managerunit.h"
#include "windows/TranslatorMode.h"

#include <QUrlQuery>

using namespace windowtest;

namespace {

const QStringList kText{
    QStringLiteral("[UWAGA]"), QStringLiteral("PL='Uwaga'"), QStringLiteral("Type='MSG'"),
    QStringLiteral("[KSIAZKI]"), QStringLiteral("PL='Książki & zdjęcia\\nrodzinne'"), QStringLiteral("Type='MSG'"), QStringLiteral("EN='$Books'"),
    QStringLiteral("[BLAD]"), QStringLiteral("PL='Błąd'"), QStringLiteral("Type='MSG'"),
    QStringLiteral("[PUSTY]"), QStringLiteral("PL='Pusty'"), QStringLiteral("Type='MSG'"), QStringLiteral("EN=''"),
};

class MachineTranslationTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        Start();
        m_language.Manager().Load(kText, QStringLiteral("PL"));
        gServiceAddresses.Translation = Server.Url(QStringLiteral("/getTranslate.php"));
    }

    static QUrlQuery Form(const StandInRequest& request)
    {
        return QUrlQuery(QString::fromUtf8(request.Body).replace(u'+', u' '));
    }

    testsupport::ScopedLanguage m_language;
};

TEST_F(MachineTranslationTest, MissingTextsAreSentAndOnlyGoodRepliesStored)
{
    Server.Handler = [](const StandInRequest& request) {
        const QString text = Form(request).queryItemValue(QStringLiteral("TEXT"), QUrl::FullyDecoded);
        if (text == u"Błąd")
            return Text("ER: no language");
        return Text("OK:" + text.toUpper().toUtf8() + "\r\n");
    };
    TFormManager manager(Seams);
    ASSERT_TRUE(manager.AutoTranslateNewTexts(QStringLiteral("PL"), QStringLiteral("EN")));

    ASSERT_EQ(Server.Requests.size(), 3) << "a $-marked text is not sent again";
    const StandInRequest& first = Server.Requests[0];
    EXPECT_EQ(first.Method, "POST");
    EXPECT_EQ(first.Target, "/getTranslate.php");
    EXPECT_TRUE(first.Header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(first.Body, "LANG=EN&LANG_SRC=PL&TEXT=Uwaga");
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("UWAGA"), QStringLiteral("EN")), QStringLiteral("$UWAGA"));
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("KSIAZKI"), QStringLiteral("EN")), QStringLiteral("$Books"));
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("BLAD"), QStringLiteral("EN")), QString()) << "ER: stores nothing";
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("PUSTY"), QStringLiteral("EN")), QStringLiteral("$PUSTY"));
    EXPECT_TRUE(Ask.Messages.isEmpty());
}

TEST_F(MachineTranslationTest, BadRepliesStoreNothing)
{
    const QList<QByteArray> replies{"Uwaga", "OK:", QByteArray("OK:\xff\xfe", 5), "OK:xER:y"};
    for (const QByteArray& body : replies) {
        Server.Handler = [&](const StandInRequest&) { return Text(body); };
        TFormManager manager(Seams);
        bool failed = true;
        EXPECT_EQ(manager.TranslateText(QStringLiteral("PL"), QStringLiteral("DE"), QStringLiteral("Uwaga"), failed), QString()) << body.constData();
        EXPECT_FALSE(failed);
    }
}

TEST_F(MachineTranslationTest, TransportFailureStopsWithOneMessage)
{
    gServiceAddresses.Translation = ClosedAddress(QStringLiteral("/getTranslate.php"));
    TFormManager manager(Seams);
    EXPECT_FALSE(manager.AutoTranslateNewTexts(QStringLiteral("PL"), QStringLiteral("EN")));
    EXPECT_EQ(Ask.Messages.size(), 1);
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("UWAGA"), QStringLiteral("EN")), QString());
}

TEST_F(MachineTranslationTest, RunWritesTheNewTextList)
{
    Server.Handler = [](const StandInRequest&) { return Text("OK:t"); };
    TFormManager manager(Seams);
    manager.Button2Click();
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    QFile list(TranslatorRootFolder() + QStringLiteral("/lang_new_text_list.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains("[UWAGA]"));
    EXPECT_FALSE(gLangManager->GetText(QStringLiteral("UWAGA")).isEmpty()) << "the text goes on serving";

    gServiceAddresses.Translation.clear();
    manager.Button2Click();
    EXPECT_EQ(Ask.Messages, QStringList{LangText("MSG_HTTP_NO_ADDRESS")});
}

} // namespace
