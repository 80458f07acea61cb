/*
 * Checks for a newer program version at most once per due day and opens the service pages in the
 * desktop browser. The due day lives in the settings file as a day number under section
 * "Aktualizacja", key "Sprawdz". ReadDueDay and WriteDueDay read the whole file, and a reported
 * new version pushes the day a week ahead. OpenServicePage checks each address before handing it
 * on.
 */
#include "windows/Managerunit.h"

#include "foundation/Globalneunit.h"
#include "foundation/Http_manager.h"
#include "foundation/IniDocument.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "platform/FileWrite.h"
#include "windows/ProgramSettings.h"
#include "windows/ShowPdf.h"

#include <QUrl>

namespace {

const QString kUpdateSection = QStringLiteral("Aktualizacja");
const QString kDueDayKey = QStringLiteral("Sprawdz");

// Whole days since 30 December 1899, the day scale the settings file keeps.
int DayNumber(const QDate& date)
{
    // For example, 31 December 1899 gives 1 and 1 January 1900 gives 2.
    return int(QDate(1899, 12, 30).daysTo(date));
}

int ReadDueDay()
{
    IniDocument file;
    // An unreadable file, a missing key or text that is not a number all give 0, which the check
    // takes as "no day set yet".
    if (!ReadProgramSettingsFile(file))
        return 0;
    const QString* stored = file.Value(kUpdateSection, kDueDayKey);
    return stored ? TextToIntDef(*stored, 0) : 0;
}

// A failure is ignored: the check then simply runs again at a later start.
void WriteDueDay(int day)
{
    IniDocument file;
    // The file is read first, so the other settings are written back along with the new day.
    if (!ReadProgramSettingsFile(file))
        return;
    file.SetValue(kUpdateSection, kDueDayKey, QString::number(day));
    WriteFileWhole(gSettingsFile, file.ToText().toUtf8());
}

} // namespace

void TFormManager::Sprawdczyjestnowawersjaprogramu1Click(bool automatic)
{
    // A menu click skips the day check and opens the update page at once.
    if (!automatic) {
        OpenUpdatePage();
        return;
    }
    // Without an address there is nothing to ask; the start stays quiet.
    if (gServiceAddresses.VersionCheck.trimmed().isEmpty())
        return;
    const int today = DayNumber(m_seams.Time.Now().date());
    int due = ReadDueDay();
    // At the first automatic start the check is put off by four days. Because due < today is
    // strict, today 100 gives due 104 and the first check runs at 105.
    if (due == 0) {
        due = today + 4;
        WriteDueDay(due);
    }
    if (due < today && CheckForNewVersion()
        && m_seams.Ask.Question(LangText("UWAGA"), LangText("NOWA_WERSJA")) == Prompter::Answer::Yes)
        OpenUpdatePage();
}

bool TFormManager::CheckForNewVersion()
{
    QByteArray body;
    const QList<std::pair<QString, QString>> query{{QStringLiteral("akc"), QStringLiteral("check")},
                                                   {QStringLiteral("id"), gEditionCode},
                                                   {QStringLiteral("ver"), gVersionText}};
    if (!HttpGetText(gServiceAddresses.VersionCheck, query, body))
        return false;
    // Only the first 103 bytes are looked at: "OK:" plus at most 100 bytes of version.
    const QByteArray reply = body.left(103);
    if (reply.size() <= 3 || !reply.startsWith("OK:"))
        return false;
    // A trailing line break from the server is no part of the version.
    const QByteArray version = reply.mid(3).trimmed();
    // An equal version leaves the due day as it is, so every later start asks the server again.
    if (version.isEmpty() || version == gVersionText.toUtf8())
        return false;
    WriteDueDay(DayNumber(m_seams.Time.Now().date()) + 7);
    return true;
}

void TFormManager::OpenUpdatePage()
{
    // The id stays empty, and the version is percent-encoded so spaces or signs in it cannot break
    // the query.
    OpenServicePage(gServiceAddresses.UpdatePage, QStringLiteral("id=&ver=") + QString::fromLatin1(QUrl::toPercentEncoding(gVersionText)));
}

void TFormManager::OpenServicePage(const QString& address, const QString& query)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only an http or https address with a host is handed on; anything else shows the same message
    // as a missing address.
    if (address.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        m_seams.Ask.Message(LangText("MSG_HTTP_NO_ADDRESS"));
        return;
    }
    if (!query.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    m_seams.Desktop.Open(url.toString(QUrl::FullyEncoded));
}

void TFormManager::Wywietlpomoc1Click()
{
    OpenUserGuide(m_seams.Ask, m_seams.Desktop);
}

void TFormManager::Pomocdoprogramuonline1Click()
{
    OpenServicePage(gServiceAddresses.OnlineHelp, QString());
}
