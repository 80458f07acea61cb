#pragma once

#include "windows/Seams.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace Ui {
class TFormTranslatorEdytor;
}

// One group of keys in the editor: the UI keys sharing a key group, or all message keys.
struct PP_LangObject {
    QString Type;
    QString Title;
    int Count = 0;
    int Reviewed = 0;
    bool Ui = false;
};

// The translators' window over gLangManager's text: keys group by group with their review
// counts, a translation typed for one target language, review marks, and "Zapisz zmiany",
// which writes the language file and exports the Polish texts as string resources.
class TFormTranslatorEdytor : public QDialog {
    Q_OBJECT

public:
    explicit TFormTranslatorEdytor(WindowSeams& seams, QWidget* parent = nullptr);
    ~TFormTranslatorEdytor() override;

    void Button2Click();
    void ShowGroup(int index);
    void ShowItem(int index, bool select);
    void RecountGroup(int index);
    void ButtonPrevClick();
    void ButtonNextClick();
    // Saves the translation; reviewed false marks it not reviewed.
    void SaveTranslation(bool reviewed);
    void ButtonZapiszNextClick();
    void ButtonZapiszZmianyClick();
    void ButtonPrevieOrgClick(bool original);

    QString TargetLanguage;
    int CurrentGroup = -1;
    int CurrentItem = 0;
    bool SelectingItem = false;
    std::vector<PP_LangObject> Groups;

protected:
    // Closing with unsaved changes asks first; the close button and Escape both come here.
    void reject() override;

private:
    bool FormCloseQuery();
    bool InGroup(const QString& key, const PP_LangObject& group) const;
    void PaintGroupRow(int index);
    void PaintItemRow(QTreeWidgetItem* row, bool reviewed);
    void UpdateProgress();

    std::unique_ptr<Ui::TFormTranslatorEdytor> ui;
    WindowSeams& m_seams;
    QStringList m_keys;  // the keys of the shown entry rows, in row order
};

// The string-resources export of the Polish texts: one <string name=...> line per key, the
// name "MSG_" + key for a key that is not a UI key, texts and names escaped for XML. A
// character XML 1.0 cannot hold (control characters, lone surrogates) is written as \uXXXX,
// and its key is added to changedKeys when given.
QStringList TranslatorExportLines(QStringList* changedKeys = nullptr);
