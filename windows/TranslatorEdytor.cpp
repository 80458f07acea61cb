#include "windows/TranslatorEdytor.h"

#include "foundation/LangManager.h"
#include "platform/FileWrite.h"
#include "ui_TranslatorEdytor.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kMessagesTitle = QStringLiteral("Komunikaty");
const QString kCloseQuestion = QStringLiteral("Wprowadzono zmiany. Czy na pewno zamknąć?");

enum Filter { All = 0, ReviewedOnly = 1, NotReviewed = 2 };

// The Polish or target text as the memo shows it: stored line breaks become real ones.
QString ShownText(const QString& key, const QString& language)
{
    return gLangManager->GetTextIn(key, language).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// XML 1.0 holds tab, line feed, carriage return and the characters from U+0020 on, except
// lone surrogates, U+FFFE and U+FFFF.
bool XmlHolds(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && !QChar::isSurrogate(c) && c != 0xFFFE && c != 0xFFFF);
}

// The text with XML's special characters as entities; a character XML cannot hold becomes
// the \uXXXX escape that string resources read, and changed is set.
QString XmlEscaped(const QString& text, bool& changed)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            escaped += text.mid(i++, 2);
            continue;
        }
        switch (c) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'\'':
            escaped += QStringLiteral("&apos;");
            break;
        default:
            if (XmlHolds(c)) {
                escaped += QChar(c);
            } else {
                escaped += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
                changed = true;
            }
        }
    }
    return escaped;
}

// Names the keys whose texts the export had to change, the first few of a long list.
QString ChangedKeysMessage(const QString& exportFile, const QStringList& keys)
{
    constexpr qsizetype kListed = 20;
    QString listed = keys.mid(0, kListed).join(QStringLiteral(", "));
    if (keys.size() > kListed)
        listed += QStringLiteral(" … (razem %1)").arg(keys.size());
    return QStringLiteral("Znaki, których plik XML nie może zawierać, zapisano w %1 jako \\uXXXX. Zmienione klucze: %2")
        .arg(exportFile, listed);
}

QString CountText(const PP_LangObject& group)
{
    return QString::number(group.Reviewed) + QStringLiteral(" / ") + QString::number(group.Count);
}

} // namespace

QStringList TranslatorExportLines(QStringList* changedKeys)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), QStringLiteral("<resources>")};
    for (const QString& key : gLangManager->Keys()) {
        const QString name = gLangManager->IsUiKey(key) ? key : QStringLiteral("MSG_") + key;
        const QString text = ShownText(key, QStringLiteral("PL")).replace(u'\n', gLangManager->LineBreakEscape);
        bool changed = false;
        lines << QStringLiteral("<string name=\"") + XmlEscaped(name, changed) + QStringLiteral("\">\"")
                + XmlEscaped(text, changed) + QStringLiteral("\"</string>");
        if (changed && changedKeys)
            changedKeys->append(key);
    }
    lines << QStringLiteral("</resources>");
    return lines;
}

TFormTranslatorEdytor::TFormTranslatorEdytor(WindowSeams& seams, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormTranslatorEdytor>())
    , m_seams(seams)
{
    ui->setupUi(this);
    ui->ListViewItems->hideColumn(0);
    ui->ListViewGgroups->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->Splitter->setSizes({330, 770});
    connect(ui->Button2, &QPushButton::clicked, this, &TFormTranslatorEdytor::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->ListViewGgroups, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { ShowGroup(ui->ListViewGgroups->indexOfTopLevelItem(row)); });
    connect(ui->AdvComboBoxType, &QComboBox::currentIndexChanged, this, [this] { ShowGroup(CurrentGroup); });
    connect(ui->ListViewItems, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        if (!SelectingItem && row)
            ShowItem(ui->ListViewItems->indexOfTopLevelItem(row), false);
    });
    connect(ui->ButtonPrev, &QPushButton::clicked, this, &TFormTranslatorEdytor::ButtonPrevClick);
    connect(ui->ButtonNext, &QPushButton::clicked, this, &TFormTranslatorEdytor::ButtonNextClick);
    connect(ui->ButtonZapisz, &QPushButton::clicked, this, [this] { SaveTranslation(true); });
    connect(ui->ButtonNieprzetluaczony, &QPushButton::clicked, this, [this] { SaveTranslation(false); });
    connect(ui->ButtonZapiszNext, &QPushButton::clicked, this, &TFormTranslatorEdytor::ButtonZapiszNextClick);
    connect(ui->ButtonZapiszZmiany, &QPushButton::clicked, this, &TFormTranslatorEdytor::ButtonZapiszZmianyClick);
    connect(ui->ButtonPrevieOrg, &QPushButton::clicked, this, [this] { ButtonPrevieOrgClick(true); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { ButtonPrevieOrgClick(false); });
    const std::pair<Qt::Key, QPushButton*> keys[] = {
        {Qt::Key_F3, ui->ButtonZapiszNext}, {Qt::Key_F6, ui->ButtonPrev}, {Qt::Key_F7, ui->ButtonNext}};
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}

TFormTranslatorEdytor::~TFormTranslatorEdytor() = default;

bool TFormTranslatorEdytor::InGroup(const QString& key, const PP_LangObject& group) const
{
    const bool uiKey = gLangManager->IsUiKey(key);
    return group.Ui ? uiKey && PP_LangManager::KeyGroup(key) == group.Title : !uiKey;
}

void TFormTranslatorEdytor::Button2Click()
{
    // Sorted by name without case, so "MSG" comes before every "UI..." group.
    std::vector<std::pair<QString, PP_LangObject>> named;
    for (const QString& key : gLangManager->Keys()) {
        const bool uiKey = gLangManager->IsUiKey(key);
        const QString name = uiKey ? QStringLiteral("UI") + PP_LangManager::KeyGroup(key) : QStringLiteral("MSG");
        auto found = std::lower_bound(named.begin(), named.end(), name, [](const auto& entry, const QString& n) {
            return entry.first.compare(n, Qt::CaseInsensitive) < 0;
        });
        if (found == named.end() || found->first.compare(name, Qt::CaseInsensitive) != 0)
            found = named.insert(found, {name, PP_LangObject{}});
        PP_LangObject& group = found->second;
        group.Type = gLangManager->GetKeyType(key);
        group.Ui = uiKey;
        group.Title = uiKey ? PP_LangManager::KeyGroup(key) : kMessagesTitle;
        ++group.Count;
        if (gLangManager->IsReviewed(key))
            ++group.Reviewed;
    }
    Groups.clear();
    ui->ListViewGgroups->clear();
    for (auto& [name, group] : named) {
        Groups.push_back(group);
        new QTreeWidgetItem(ui->ListViewGgroups, {group.Type, group.Title, CountText(group)});
        PaintGroupRow(int(Groups.size()) - 1);
    }
    UpdateProgress();
    ui->AdvProgressBarPostepTlumaczenia->show();
    ShowGroup(-1);
    TargetLanguage = ui->ComboBoxLang->currentText();
}

void TFormTranslatorEdytor::UpdateProgress()
{
    const QStringList keys = gLangManager->Keys();
    const auto reviewed = std::count_if(keys.begin(), keys.end(), [](const QString& key) { return gLangManager->IsReviewed(key); });
    ui->AdvProgressBarPostepTlumaczenia->setMaximum(int(keys.size()));
    ui->AdvProgressBarPostepTlumaczenia->setValue(int(reviewed));
}

void TFormTranslatorEdytor::PaintGroupRow(int index)
{
    const PP_LangObject& group = Groups[size_t(index)];
    QTreeWidgetItem* row = ui->ListViewGgroups->topLevelItem(index);
    QFont font = ui->ListViewGgroups->font();
    font.setBold(group.Reviewed == 0);
    const QBrush colour = group.Count > 0 && group.Reviewed == group.Count ? QBrush(Qt::blue) : palette().text();
    for (int column = 0; column < 3; ++column) {
        row->setFont(column, font);
        row->setForeground(column, colour);
    }
}

void TFormTranslatorEdytor::PaintItemRow(QTreeWidgetItem* row, bool reviewed)
{
    QFont font = ui->ListViewItems->font();
    font.setBold(!reviewed);
    for (int column = 0; column < 5; ++column)
        row->setFont(column, font);
    row->setIcon(1, reviewed ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    row->setData(0, Qt::UserRole, reviewed);
}

void TFormTranslatorEdytor::ShowGroup(int index)
{
    const int filter = ui->AdvComboBoxType->currentIndex();
    CurrentGroup = index;
    ui->ListViewItems->clear();
    m_keys.clear();
    if (index < 0 || index >= int(Groups.size())) {
        CurrentGroup = -1;
        ui->PanelSectionTitle->setText(QStringLiteral("{Żadna grupa nie została wybrana} /dwukrotnie kliknij aby wybrać grupę/"));
        ui->PanelFormEdit->hide();
        return;
    }
    const PP_LangObject& group = Groups[size_t(index)];
    ui->PanelSectionTitle->setText(group.Title);
    ui->ListViewItems->headerItem()->setText(4, TargetLanguage);
    for (const QString& key : gLangManager->Keys()) {
        const bool reviewed = gLangManager->IsReviewed(key);
        if ((filter == ReviewedOnly && !reviewed) || (filter == NotReviewed && reviewed) || !InGroup(key, group))
            continue;
        m_keys << key;
        auto* row = new QTreeWidgetItem(ui->ListViewItems, {QString(), QString::number(m_keys.size()), key,
                                                            ShownText(key, QStringLiteral("PL")), ShownText(key, TargetLanguage)});
        PaintItemRow(row, reviewed);
    }
    ui->PanelFormEdit->setVisible(!m_keys.isEmpty());
    ShowItem(0, true);
}

void TFormTranslatorEdytor::ShowItem(int index, bool select)
{
    if (index < 0 || index >= m_keys.size())
        return;
    CurrentItem = index;
    if (select) {
        SelectingItem = true;
        QTreeWidgetItem* row = ui->ListViewItems->topLevelItem(index);
        ui->ListViewItems->setCurrentItem(row);
        ui->ListViewItems->scrollToItem(row);
        SelectingItem = false;
    }
    const QString& key = m_keys[index];
    ui->LabelName->setText(key);
    ui->MemoOrg->setPlainText(ShownText(key, QStringLiteral("PL")));
    ui->MemoTranslate->setPlainText(ShownText(key, TargetLanguage));
    ui->ButtonNext->setEnabled(index + 1 < m_keys.size());
    ui->ButtonPrev->setEnabled(index > 0);
    if (ui->MemoTranslate->isVisible())
        ui->MemoTranslate->setFocus();
}

void TFormTranslatorEdytor::ButtonPrevClick()
{
    if (CurrentItem > 0)
        ShowItem(CurrentItem - 1, true);
}

void TFormTranslatorEdytor::ButtonNextClick()
{
    if (CurrentItem + 1 < m_keys.size())
        ShowItem(CurrentItem + 1, true);
}

void TFormTranslatorEdytor::SaveTranslation(bool reviewed)
{
    if (CurrentItem >= m_keys.size() || TargetLanguage.isEmpty())
        return;
    const QString key = ui->LabelName->text();
    gLangManager->SetTextIn(key, TargetLanguage, ui->MemoTranslate->toPlainText());
    gLangManager->SetReviewed(key, reviewed);
    QTreeWidgetItem* row = ui->ListViewItems->topLevelItem(CurrentItem);
    row->setText(4, ShownText(key, TargetLanguage));
    PaintItemRow(row, gLangManager->IsReviewed(key));
    RecountGroup(CurrentGroup);
    ui->ButtonZapiszZmiany->setEnabled(true);
}

void TFormTranslatorEdytor::ButtonZapiszNextClick()
{
    SaveTranslation(true);
    if (ui->ButtonNext->isEnabled())
        ui->ButtonNext->click();
    else
        ShowItem(CurrentItem, true);
}

void TFormTranslatorEdytor::RecountGroup(int index)
{
    if (index < 0 || index >= int(Groups.size()))
        return;
    PP_LangObject& group = Groups[size_t(index)];
    group.Count = 0;
    group.Reviewed = 0;
    for (const QString& key : gLangManager->Keys()) {
        if (!InGroup(key, group))
            continue;
        ++group.Count;
        if (gLangManager->IsReviewed(key))
            ++group.Reviewed;
    }
    ui->ListViewGgroups->topLevelItem(index)->setText(2, CountText(group));
    PaintGroupRow(index);
    UpdateProgress();
}

void TFormTranslatorEdytor::ButtonZapiszZmianyClick()
{
    if (gLangManager->FileName.isEmpty()) {
        m_seams.Ask.Message(QStringLiteral("Tekst języka nie pochodzi z pliku tłumacza, więc nie ma gdzie zapisać zmian."));
        return;
    }
    if (!gLangManager->SaveAs()) {
        m_seams.Ask.Message(gLangManager->LastError);
        return;
    }
    ui->ButtonZapiszZmiany->setEnabled(false);
    const QString exportFile = QFileInfo(gLangManager->FileName).absolutePath() + QStringLiteral("/text.xml");
    QString error;
    QStringList changed;
    if (!WriteFileWhole(exportFile, (TranslatorExportLines(&changed).join(u'\n') + u'\n').toUtf8(), &error)) {
        m_seams.Ask.Message(exportFile + QStringLiteral(": ") + error);
        return;
    }
    if (!changed.isEmpty())
        m_seams.Ask.Message(ChangedKeysMessage(exportFile, changed));
}

void TFormTranslatorEdytor::ButtonPrevieOrgClick(bool original)
{
    const QString text = (original ? ui->MemoOrg : ui->MemoTranslate)->toPlainText();
    QDialog HTMLDialog1(this);
    HTMLDialog1.setWindowTitle(original ? ui->ButtonPrevieOrg->text() : ui->Button4->text());
    auto* view = new QTextBrowser(&HTMLDialog1);
    view->setOpenLinks(false);
    view->setHtml(QString(text).replace(u'\n', QStringLiteral("<br>")));
    (new QVBoxLayout(&HTMLDialog1))->addWidget(view);
    HTMLDialog1.resize(600, 400);
    HTMLDialog1.exec();
}

bool TFormTranslatorEdytor::FormCloseQuery()
{
    return !ui->ButtonZapiszZmiany->isEnabled()
        || m_seams.Ask.Question(LangText("UWAGA"), kCloseQuestion) == Prompter::Answer::Yes;
}

void TFormTranslatorEdytor::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}
