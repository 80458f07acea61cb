/*
 * Manages the designer's list of additional pages, a two-column tree whose rows hold a page title
 * and a file entry. A text page is written into the projects folder's txt subfolder under a
 * "#{GUID}.txt" entry, while a picture page keeps the image's absolute path. Add, edit, delete,
 * rename and move each act on the current row and then call Changed. UpdatePageButtons keeps the
 * row buttons in step with the selection. UnsavedTextPages records text pages written since the
 * last save, so deleting one of them also removes its file.
 */
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "platform/FileWrite.h"
#include "windows/designer/DesignerControlsState.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

const QString kPictureFilter = QStringLiteral("Plik graficzne (*.jpg *.jpeg *.png)");

// The file entry of a text page the designer made: "#{GUID}.txt".
bool IsTextPageEntry(const QString& entry)
{
    // Static, so the pattern is compiled only once. Matching ignores case, so lower-case hex
    // digits also match, while a path with a folder or another extension does not.
    static const QRegularExpression pattern(
        QStringLiteral("^#\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.txt$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(entry).hasMatch();
}

bool IsPictureFile(const QString& entry)
{
    const QFileInfo info(entry);
    static const QStringList kinds = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    // The path must be absolute, name an existing file and have a jpg, jpeg or png suffix in any
    // case. "C:/a/b.PNG" qualifies; a relative "b.png" does not.
    return info.isAbsolute() && info.isFile() && kinds.contains(info.suffix().toLower());
}

QString Formatted(const char* key, const QString& value)
{
    // Without a language manager, the key's text and the value are joined with a single space
    // instead of being formatted.
    return gLangManager ? gLangManager->Format(QString::fromLatin1(key), value) : LangText(key) + u' ' + value;
}

// A text page's file is named by a GUID that means nothing to the user: the list names its kind.
class PageFileColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Only the shown text changes; column 1 still stores the GUID entry, which EditPage and
        // DeletePage read back.
        return IsTextPageEntry(value.toString()) ? LangText("LABEL_STRONA_TEKSTOWA") : QStyledItemDelegate::displayText(value, locale);
    }
};

QTreeWidgetItem* NewRow(const QString& name, const QString& file)
{
    auto* row = new QTreeWidgetItem(QStringList{name, file});
    // Editable, so RenamePage can edit the title in column 0 in place.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    return row;
}

} // namespace

QTreeWidget* DesignerControls::State::PageList() const
{
    return Find<QTreeWidget>("ListViewPliki");
}

void DesignerControls::State::NameFilesByKind(QTreeWidget& list)
{
    // The delegate is parented to the list, so the list deletes it.
    list.setItemDelegateForColumn(1, new PageFileColumn(&list));
}

QString DesignerControls::State::AdditionalPagesFolder() const
{
    return gProjectsFolder + QStringLiteral("/txt/");
}

void DesignerControls::State::UpdatePageButtons()
{
    QTreeWidget* list = PageList();
    QTreeWidgetItem* current = list ? list->currentItem() : nullptr;
    // A current item that is not selected counts as no row (-1), which disables every row button.
    const int row = current && current->isSelected() ? list->indexOfTopLevelItem(current) : -1;
    for (const char* name : {"ButtonDodatkowePlikiEdytuj", "ButtonDodatkowePlikiUsun", "ButtonZmienNazwe"})
        SetEnabled(name, row >= 0);
    SetEnabled("SpeedButtonGora", row > 0);
    // When row is -1 the left operand is false, so list is dereferenced only when it is non-null.
    // With three rows and row 2, 2+1<3 fails, so Down is disabled.
    SetEnabled("SpeedButtonDol", row >= 0 && row + 1 < list->topLevelItemCount());
}

void DesignerControls::State::AddTextPage()
{
    QTreeWidget* list = PageList();
    if (!list || !Owner.EditTextPage)
        return;
    QString text;
    QString title;
    // The editor fills text and title in place and returns whether the user accepted.
    const bool accepted = Owner.EditTextPage(text, title);
    const QString entry = u'#' + NewGuidText() + QStringLiteral(".txt");
    QDir().mkpath(AdditionalPagesFolder());
    if (!accepted)
        return;
    QString error;
    if (!WriteFileWhole(AdditionalPagesFolder() + entry, text.toUtf8(), &error)) {
        Seams.Ask.Message(error);
        return;
    }
    // Recorded so that DeletePage and RemoveUnsavedTextPages can find the file of a page that no
    // saved project names yet.
    UnsavedTextPages << entry;
    list->addTopLevelItem(NewRow(title, entry));
    Changed();
}

void DesignerControls::State::AddPicturePage()
{
    QTreeWidget* list = PageList();
    const QString file = Seams.Ask.OpenFile(QStringLiteral("Dodaj zdjęcie"), QString(), kPictureFilter);
    if (!list || file.isEmpty())
        return;
    // The full path becomes the entry, and the name without its last suffix becomes the title:
    // "/x/a.b.jpg" gives "a.b".
    list->addTopLevelItem(NewRow(QFileInfo(file).completeBaseName(), file));
    Changed();
}

void DesignerControls::State::EditPage()
{
    QTreeWidget* list = PageList();
    QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    if (!row)
        return;
    const QString entry = row->text(1);
    if (IsPictureFile(entry)) {
        Seams.Desktop.Open(entry);
        return;
    }
    // Anything else a project file may hold is never handed to the system.
    if (!IsTextPageEntry(entry)) {
        Seams.Ask.Message(Formatted("DODATKOWE_STRONY_ODMOWA", entry));
        return;
    }
    QFile file(AdditionalPagesFolder() + entry);
    if (!file.open(QIODevice::ReadOnly)) {
        Seams.Ask.Message(file.fileName() + QStringLiteral("\n") + file.errorString());
        return;
    }
    // The file is decoded as UTF-8, and a leading byte-order mark is dropped so it does not reach
    // the editor.
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString title = row->text(0);
    // A cancel leaves both the file and the title untouched.
    if (!Owner.EditTextPage || !Owner.EditTextPage(text, title))
        return;
    QString error;
    if (!WriteFileWhole(file.fileName(), text.toUtf8(), &error)) {
        Seams.Ask.Message(error);
        return;
    }
    row->setText(0, title);
    Changed();
}

void DesignerControls::State::DeletePage()
{
    QTreeWidget* list = PageList();
    QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    if (!row)
        return;
    if (Seams.Ask.Question(LangText("UWAGA"), Formatted("DODATKOWE_STRONY_USUNIECIE", row->text(0))) != Prompter::Answer::Yes)
        return;
    // A page written since the last save is named by no project file: its file goes with it.
    if (UnsavedTextPages.removeOne(row->text(1)))
        QFile::remove(AdditionalPagesFolder() + row->text(1));
    // Deleting the item removes it from the tree; the buttons are then recomputed for whichever
    // row is now current.
    delete row;
    UpdatePageButtons();
    Changed();
}

void DesignerControls::State::RenamePage()
{
    QTreeWidget* list = PageList();
    if (QTreeWidgetItem* row = list ? list->currentItem() : nullptr) {
        // The flag is set again because editItem only opens an editor on editable items.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        list->editItem(row, 0);
    }
}

void DesignerControls::State::MovePage(int delta)
{
    QTreeWidget* list = PageList();
    QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    if (!row)
        return;
    const int from = list->indexOfTopLevelItem(row);
    const int to = from + delta;
    // For the first row with delta -1, to is -1 and nothing moves; the same holds past the last
    // row.
    if (to < 0 || to >= list->topLevelItemCount())
        return;
    // takeTopLevelItem returns the same item, so row stays valid and is made current again at its
    // new place.
    list->insertTopLevelItem(to, list->takeTopLevelItem(from));
    list->setCurrentItem(row);
    list->setFocus();
    UpdatePageButtons();
    Changed();
}
