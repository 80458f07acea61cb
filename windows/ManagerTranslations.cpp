#include "windows/Managerunit.h"

#include "foundation/LangManager.h"
#include "ui_Managerunit.h"
#include "windows/TranslatorEdytor.h"

void TFormManager::MarkLanguageMenu(const QString& code)
{
    for (QAction* item : {ui->LangPL, ui->LangEN, ui->LangDE, ui->LangES})
        item->setChecked(item->text().trimmed().toUpper() == code);
    gLangManager->CurrentLanguage = code;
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
