#include "windows/Managerunit.h"

#include "foundation/Http_manager.h"
#include "foundation/LangManager.h"
#include "ui_Managerunit.h"
#include "windows/ProgramSettings.h"
#include "windows/QtTranslations.h"
#include "windows/TranslatorEdytor.h"
#include "windows/TranslatorMode.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

void TFormManager::MarkLanguageMenu(const QString& code)
{
    for (QAction* item : {ui->LangPL, ui->LangEN, ui->LangDE, ui->LangES})
        item->setChecked(item->text().trimmed().toUpper() == code);
    gLangManager->CurrentLanguage = code;
    InstallQtTranslations(code);
}

void TFormManager::ZmienJezyk(QAction* item)
{
    MarkLanguageMenu(item->text().trimmed().toUpper());
    RelabelMainWindow();
}

void TFormManager::Edytor1Click()
{
    TFormTranslatorEdytor editor(m_seams, this);
    editor.exec();
    AfterTranslatorEditor();
}

void TFormManager::AfterTranslatorEditor()
{
    if (!gLangManager->Modified)
        return;
    RelabelMainWindow();
    gLangManager->SetModified(false);
}

void TFormManager::Button2Click()
{
    if (Translating)
        return;
    if (gServiceAddresses.Translation.trimmed().isEmpty()) {
        m_seams.Ask.Message(LangText("MSG_HTTP_NO_ADDRESS"));
        return;
    }
    Translating = true;
    ui->MakeAutoTranslate1->setEnabled(false);
    ui->Label1->show();
    ui->ProgressBar1->show();
    QDir().mkpath(TranslatorRootFolder());
    gLangManager->OpenAndMerge(TranslatorRootFolder() + QStringLiteral("/lang_new_text_list.txt"), BuiltInLanguageLines());
    for (const char* target : {"EN", "DE", "ES"}) {
        if (!AutoTranslateNewTexts(QStringLiteral("PL"), QString::fromLatin1(target)))
            break;
    }
    if (!gLangManager->PurgeDeleted(false))
        m_seams.Ask.Message(gLangManager->LastError);
    ui->Label1->hide();
    ui->ProgressBar1->hide();
    ui->MakeAutoTranslate1->setEnabled(true);
    Translating = false;
}

bool TFormManager::AutoTranslateNewTexts(const QString& sourceLanguage, const QString& targetLanguage)
{
    const QStringList keys = gLangManager->Keys();
    ui->ProgressBar1->setValue(0);
    ui->ProgressBar1->setMaximum(int(keys.size()));
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (gLangManager->GetTextIn(key, targetLanguage).isEmpty()) {
            bool failed = false;
            const QString translated = TranslateText(sourceLanguage, targetLanguage, gLangManager->GetTextIn(key, sourceLanguage), failed);
            // One message for an unreachable service, not one per missing text.
            if (failed) {
                m_seams.Ask.Message(gHttpError);
                return false;
            }
            if (!translated.isEmpty())
                gLangManager->SetTextIn(key, targetLanguage, u'$' + translated);
        }
        ui->ProgressBar1->setValue(i + 1);
        ui->Label1->setText(targetLanguage + QStringLiteral(": ") + QString::number(i + 1) + u'/' + QString::number(keys.size()));
        QCoreApplication::processEvents();
    }
    return true;
}

QString TFormManager::TranslateText(const QString& sourceLanguage, const QString& targetLanguage, const QString& text, bool& failed)
{
    failed = false;
    QByteArray body;
    const QList<std::pair<QString, QString>> form{
        {QStringLiteral("LANG"), targetLanguage}, {QStringLiteral("LANG_SRC"), sourceLanguage}, {QStringLiteral("TEXT"), text}};
    if (!HttpPostUrlEncoded(gServiceAddresses.Translation, form, body)) {
        failed = true;
        return {};
    }
    // Only "OK:" and a text in well-formed UTF-8 is a translation.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString reply = decoder.decode(body);
    if (decoder.hasError() || reply.contains(QStringLiteral("ER:")) || !reply.startsWith(QStringLiteral("OK:")))
        return {};
    QString translated = reply.mid(3);
    while (translated.endsWith(u'\n') || translated.endsWith(u'\r'))
        translated.chop(1);
    return translated;
}
