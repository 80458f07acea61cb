/*
 * Drives the designer's settings menu and its list of extra pages through their widgets, with the
 * fixture's stubs standing in for the user's answers, chosen files and the desktop. DesignerMenu
 * fills a menu from loaded controls and emits aboutToShow before every enabled check or trigger,
 * as opening the menu would. DesignerPages replaces the text page editor with a hook that records
 * the text it was opened with, then either cancels or hands back a fixed text and title. The
 * checks read page files under the projects' txt folder and the project fields that Store fills
 * from the controls.
 */
#include "DesignerControlsTestSupport.h"

#include "foundation/ProjectDefaults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>

using designertest::DesignerFixture;
using Answer = Prompter::Answer;

namespace {

// Returns the file as UTF-8 text, or the marker "<missing>" when it cannot be opened, so a content
// check fails instead of comparing against an empty string.
QString ReadUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

class DesignerMenu : public DesignerFixture {
protected:
    void SetUp() override
    {
        StartDesigner();
        controls->Load(*gProjekt, true);
        controls->FillSettingsMenu(menu);
    }

    // Triggers the action with this object name. aboutToShow is emitted first so its enabled state
    // matches the designer's current state, as when the user opens the menu. A disabled action
    // fails the test instead of being triggered.
    void Run(const char* action)
    {
        QAction* item = menu.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        Q_EMIT menu.aboutToShow();
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
    }

    // Reports the action's enabled state after the same aboutToShow refresh that Run performs.
    bool Enabled(const char* action)
    {
        Q_EMIT menu.aboutToShow();
        return menu.findChild<QAction*>(QString::fromLatin1(action))->isEnabled();
    }

    QMenu menu;
};

class DesignerPages : public DesignerFixture {
protected:
    void SetUp() override
    {
        StartDesigner();
        list = Get<QTreeWidget>("ListViewPliki");
        // Stands in for the text page editor. Each call appends the text it was opened with to
        // edited. With accept false it returns false, as a cancelled dialog would, and leaves text
        // and title untouched. Otherwise it hands back newText and newTitle.
        controls->EditTextPage = [this](QString& text, QString& title) {
            edited << text;
            if (!accept)
                return false;
            text = newText;
            title = newTitle;
            return true;
        };
    }

    void Click(const char* button) { Get<QPushButton>(button)->click(); }
    void Select(int row) { list->setCurrentItem(list->topLevelItem(row)); }
    // Column 0 holds each row's caption and column 1 its file entry; only the captions are
    // collected, top to bottom.
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            captions << list->topLevelItem(i)->text(0);
        return captions;
    }
    // Replaces the project's extra pages with parallel lists of captions and file entries, sets
    // the page count to match, and reloads the controls so the list shows them.
    void Pages(const QStringList& names, const QStringList& files)
    {
        gProjekt->PageDodatkoweStronyPlikiNum = static_cast<int>(names.size());
        gProjekt->DodatkoweStronyNames = names;
        gProjekt->DodatkoweStronyFiles = files;
        controls->Load(*gProjekt, true);
    }
    QString TextFolder() const { return gProjectsFolder + QStringLiteral("/txt/"); }

    QTreeWidget* list = nullptr;
    bool accept = true;
    // TextPageIsWrittenAsUtf8UnderANewName compares the written file with this text, so the Polish
    // letters and the CRLF must survive the write unchanged.
    QString newText = QStringLiteral("Wspomnienia dziadka\r\nZażółć gęślą jaźń");
    QString newTitle = QStringLiteral("Wspomnienia");
    QStringList edited;
};

} // namespace

TEST_F(DesignerMenu, OwnDefaultsAreSavedLoadedAndDeleted)
{
    // With no own defaults file yet, the menu offers neither restoring nor deleting them.
    EXPECT_FALSE(Enabled("Menuprzywrocdomyslneustawienia"));
    EXPECT_FALSE(Enabled("Usuwasneustawienia1"));

    Put("HeaderText", QStringLiteral("Moje ustawienia"));
    Put("AdvEditPlikVX", QStringLiteral("/dane/pierwszy.ged"));
    // The saved defaults leave out the data file: its path must not appear anywhere in the written
    // file.
    Run("Zapiszustawieniajakodomylnedlanowychksig1");
    ASSERT_TRUE(QFile::exists(DefaultSettingsFile()));
    EXPECT_FALSE(ReadUtf8(DefaultSettingsFile()).contains(QStringLiteral("pierwszy")));
    EXPECT_TRUE(Enabled("Menuprzywrocdomyslneustawienia"));
    EXPECT_TRUE(Enabled("Usuwasneustawienia1"));

    // Restoring brings back the saved header but leaves the data file edit as typed, and it counts
    // as an edit.
    Put("HeaderText", QStringLiteral("Inny"));
    Put("AdvEditPlikVX", QStringLiteral("/dane/drugi.ged"));
    changes = 0;
    Run("Menuprzywrocdomyslneustawienia");
    EXPECT_EQ(TextOf("HeaderText"), QStringLiteral("Moje ustawienia"));
    EXPECT_EQ(TextOf("AdvEditPlikVX"), QStringLiteral("/dane/drugi.ged"));
    EXPECT_GT(changes, 0);

    // The first delete is answered No and keeps the file. The second, answered Yes, removes it,
    // and restoring is disabled again.
    colours.Answers = {Answer::No, Answer::Yes};
    Run("Usuwasneustawienia1");
    EXPECT_TRUE(QFile::exists(DefaultSettingsFile()));
    Run("Usuwasneustawienia1");
    EXPECT_FALSE(QFile::exists(DefaultSettingsFile()));
    EXPECT_FALSE(Enabled("Menuprzywrocdomyslneustawienia"));
    EXPECT_EQ(colours.Messages.size(), 3);
}

TEST_F(DesignerMenu, OwnDefaultsThatCannotBeReadAreNotReportedAsLoaded)
{
    // A directory created at the defaults file's path exists but cannot be read as a file. The
    // restore gives one message naming that path, changes no control and leaves changes at 0.
    ASSERT_TRUE(QDir().mkpath(DefaultSettingsFile()));
    Put("HeaderText", QStringLiteral("Bez zmian"));
    changes = 0;
    Run("Menuprzywrocdomyslneustawienia");
    ASSERT_EQ(colours.Messages.size(), 1);
    EXPECT_TRUE(colours.Messages.first().contains(DefaultSettingsFile())) << qPrintable(colours.Messages.first());
    EXPECT_EQ(TextOf("HeaderText"), QStringLiteral("Bez zmian"));
    EXPECT_EQ(changes, 0);
}

TEST_F(DesignerMenu, SystemDefaultsKeepTheProband)
{
    // System defaults reset the top margin from 4 to 1.5 but keep the proband that was typed. Both
    // Store calls go through the project, so the checks read stored values rather than control
    // text.
    Put("AdvEditPageMarginTop", QStringLiteral("4"));
    Put("AdvEditProbant", QStringLiteral("Jan Nowak"));
    controls->Store(*gProjekt);
    Run("Wczytajustawieniasystemoweprogramu");
    controls->Store(*gProjekt);
    EXPECT_DOUBLE_EQ(gProjekt->PageMarginTop, 1.5);
    EXPECT_EQ(gProjekt->ProbantText, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(colours.Messages.size(), 1);
}

TEST_F(DesignerMenu, PlacePhrasesAreClearedOnlyWhenConfirmed)
{
    ASSERT_TRUE(gProjekt->PlacePhrases.Add(QStringLiteral("Kraków=w Krakowie")));
    // Cancel leaves the single phrase and Yes clears it; the places file still exists after the
    // clear.
    colours.Answers = {Answer::Cancel, Answer::Yes};
    Run("Usuodmianymiejsczesownika1");
    EXPECT_EQ(gProjekt->PlacePhrases.Count(), 1);
    Run("Usuodmianymiejsczesownika1");
    EXPECT_EQ(gProjekt->PlacePhrases.Count(), 0);
    EXPECT_TRUE(QFile::exists(gPlacesFile));

    // The dictionary editor is a hook here. When it reports a change, the new phrase is written to
    // the places file.
    controls->EditPlaces = [](PlacePhraseDictionary& places) { return places.Add(QStringLiteral("Lwów=we Lwowie")); };
    Run("Edytujsownikmiejscodmiany1");
    EXPECT_TRUE(ReadUtf8(gPlacesFile).contains(QStringLiteral("Lwów=we Lwowie")));
}

TEST_F(DesignerPages, TextPageIsWrittenAsUtf8UnderANewName)
{
    // Each add calls the editor hook with accept true, so two pages both titled newTitle appear.
    // Their file entries have the form '#', a braced 36-character GUID of hex digits and dashes,
    // then '.txt', and they differ even though the titles repeat.
    Click("ButtonDodatkowePlikiDodaj");
    Click("ButtonDodatkowePlikiDodaj");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QString first = list->topLevelItem(0)->text(1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#\\{[0-9A-F-]{36}\\}\\.txt$")).match(first).hasMatch()) << qPrintable(first);
    EXPECT_NE(first, list->topLevelItem(1)->text(1)) << "a repeated title still gets a file of its own";
    EXPECT_EQ(ReadUtf8(TextFolder() + first), newText);

    // A cancelled editor adds neither a row nor a file: the txt folder still holds only the two
    // pages written above.
    accept = false;
    Click("ButtonDodatkowePlikiDodaj");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(QDir(TextFolder()).entryList(QDir::Files).size(), 2);

    controls->Store(*gProjekt);
    EXPECT_EQ(gProjekt->PageDodatkoweStronyPlikiNum, 2);
    EXPECT_EQ(gProjekt->DodatkoweStronyNames, (QStringList{newTitle, newTitle}));
    EXPECT_EQ(gProjekt->DodatkoweStronyFiles.first(), first);
}

TEST_F(DesignerPages, ATextPageShowsItsKindAndLeavesNoFileNoProjectNames)
{
    // This file is written and named in the project before the list loads, so it belongs to the
    // saved project. After the two adds, row 0 is this page and rows 1 and 2 are the new ones.
    const QString saved = QStringLiteral("#{0A1B2C3D-0000-1111-2222-333344445555}.txt");
    WriteFile(TextFolder() + saved, QDateTime::currentDateTime(), "z zapisanego projektu");
    Pages({QStringLiteral("Stara")}, {saved});
    Click("ButtonDodatkowePlikiDodaj");
    Click("ButtonDodatkowePlikiDodaj");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QString added = list->topLevelItem(1)->text(1);
    const QString kept = list->topLevelItem(2)->text(1);
    // Column 1's delegate shows a text page entry as "strona tekstowa" instead of its GUID name,
    // and passes any other entry through unchanged.
    auto* column = qobject_cast<QStyledItemDelegate*>(list->itemDelegateForColumn(1));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->displayText(added, QLocale()), QStringLiteral("strona tekstowa")) << "no GUID is shown";
    EXPECT_EQ(column->displayText(QStringLiteral("/zdjęcia/dom.jpg"), QLocale()), QStringLiteral("/zdjęcia/dom.jpg"));

    // A page added since the last save goes with its file; one a saved project names stays.
    for (int row : {1, 0}) {
        // Row 1, added in this opening, is deleted first, so row 0 is still the saved page when it
        // is deleted next. Both deletes are confirmed with Yes.
        Select(row);
        colours.Answers = {Answer::Yes};
        Click("ButtonDodatkowePlikiUsun");
    }
    EXPECT_FALSE(QFile::exists(TextFolder() + added));
    EXPECT_TRUE(QFile::exists(TextFolder() + saved));
    // Closing without a save removes what only this opening wrote; after a save it stays.
    controls->KeepNewTextPages();
    // KeepNewTextPages, called just before this, treats the remaining added page as saved. The
    // page added now at row 1 is therefore the only one RemoveUnsavedTextPages deletes.
    Click("ButtonDodatkowePlikiDodaj");
    const QString unsaved = list->topLevelItem(1)->text(1);
    controls->RemoveUnsavedTextPages();
    EXPECT_TRUE(QFile::exists(TextFolder() + kept));
    EXPECT_FALSE(QFile::exists(TextFolder() + unsaved));
}

TEST_F(DesignerPages, EditingATextPageRewritesItsFile)
{
    // The existing page holds a non-ASCII letter, so the editor hook must receive correctly
    // decoded UTF-8 text.
    const QString entry = QStringLiteral("#{0A1B2C3D-0000-1111-2222-333344445555}.txt");
    QDir().mkpath(TextFolder());
    QFile file(TextFolder() + entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("stary tekst ą").toUtf8());
    file.close();
    Pages({QStringLiteral("Stara")}, {entry});
    Select(0);
    newTitle = QStringLiteral("Nowa");
    // Editing a text page goes to the hook, never the desktop. The file is rewritten with newText
    // and the row takes the new title.
    Click("ButtonDodatkowePlikiEdytuj");
    EXPECT_EQ(edited, QStringList{QStringLiteral("stary tekst ą")});
    EXPECT_EQ(ReadUtf8(TextFolder() + entry), newText);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Nowa")});
    EXPECT_TRUE(Desktop.Opened.isEmpty());
}

TEST_F(DesignerPages, OnlyTextPagesAndPicturesAreOpened)
{
    // A picture picked through the stub's queued file name becomes a row captioned by its base
    // name without suffix. Editing that row hands its path to the desktop.
    const QString picture = m_temp.filePath(QStringLiteral("dom.jpg"));
    WriteFile(picture, QDateTime::currentDateTime());
    colours.Files.push_back(picture);
    Click("ButtonDodatkowePlikiDodajZdjecie");
    ASSERT_EQ(Captions(), QStringList{QStringLiteral("dom")});
    Select(0);
    Click("ButtonDodatkowePlikiEdytuj");
    EXPECT_EQ(Desktop.Opened, QStringList{picture});

    const QString program = m_temp.filePath(QStringLiteral("zly.sh"));
    WriteFile(program, QDateTime::currentDateTime());
    // These entries are neither a picture path nor a text page name of the '#{GUID}.txt' form:
    // another kind of file, a relative path leading out of the txt folder, braces without a GUID,
    // and a web address. Each gives exactly one message, opens nothing (Desktop.Opened keeps only
    // the picture) and never reaches the editor hook.
    for (const QString& entry : {program, QStringLiteral("#../../etc/passwd"), QStringLiteral("#{x}.txt"),
                                 QStringLiteral("https://example.com/a.jpg")}) {
        Pages({QStringLiteral("Obca")}, {entry});
        Select(0);
        colours.Messages.clear();
        Click("ButtonDodatkowePlikiEdytuj");
        EXPECT_EQ(colours.Messages.size(), 1) << qPrintable(entry);
        EXPECT_EQ(Desktop.Opened.size(), 1) << qPrintable(entry);
        EXPECT_TRUE(edited.isEmpty()) << qPrintable(entry);
    }
}

TEST_F(DesignerPages, RowsMoveAndAreDeletedOnlyWhenConfirmed)
{
    Pages({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
          {QStringLiteral("#a.txt"), QStringLiteral("#b.txt"), QStringLiteral("#c.txt")});
    // With no current row, delete is disabled. On the first row, up is disabled and down is
    // enabled.
    EXPECT_FALSE(Get("ButtonDodatkowePlikiUsun")->isEnabled());
    Select(0);
    EXPECT_FALSE(Get("SpeedButtonGora")->isEnabled());
    EXPECT_TRUE(Get("SpeedButtonDol")->isEnabled());
    // Moving down keeps the moved row current. A goes from row 0 to row 1, then to row 2, where
    // down is disabled, so the third click leaves the order B, C, A.
    Click("SpeedButtonDol");
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("A"));
    Click("SpeedButtonDol");
    EXPECT_FALSE(Get("SpeedButtonDol")->isEnabled());
    Click("SpeedButtonDol");
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // Selecting row 1 (C) and moving it up gives C, B, A with C current, so the confirmed delete
    // below removes C.
    Select(1);
    Click("SpeedButtonGora");
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));

    // No keeps all three rows. Yes removes the current one, and Store writes the remaining file
    // entries in their new order.
    colours.Answers = {Answer::No, Answer::Yes};
    Click("ButtonDodatkowePlikiUsun");
    EXPECT_EQ(list->topLevelItemCount(), 3);
    Click("ButtonDodatkowePlikiUsun");
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    controls->Store(*gProjekt);
    EXPECT_EQ(gProjekt->DodatkoweStronyFiles, (QStringList{QStringLiteral("#b.txt"), QStringLiteral("#a.txt")}));
}

TEST_F(DesignerPages, OnlyThePageNameIsEditedInPlace)
{
    // This page's file entry is checked after the rename to show that column 1 was never edited.
    Click("ButtonDodatkowePlikiDodaj");
    const QString entry = list->topLevelItem(0)->text(1);
    root.resize(760, 620);
    // Tab 10 holds the pages list. The window is shown so clicks hit real item geometry and any
    // in-place editor becomes visible.
    tabs->setCurrentIndex(10);
    root.show();
    QApplication::processEvents();
    // Returns the first visible line edit inside the list's viewport, or null when no in-place
    // editor is open.
    const auto editor = [this] {
        for (QLineEdit* edit : list->viewport()->findChildren<QLineEdit*>()) {
            if (edit->isVisible())
                return edit;
        }
        return static_cast<QLineEdit*>(nullptr);
    };
    // The row's rectangle minus column 0's width plus 4 pixels on the left, so the clicks land
    // inside the file column.
    const QRect fileCell = list->visualItemRect(list->topLevelItem(0)).adjusted(list->columnWidth(0) + 4, 0, 0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fileCell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, fileCell.center());
    QApplication::processEvents();
    EXPECT_EQ(editor(), nullptr) << "a double click must not open the file entry for typing";

    Select(0);
    // The rename button opens the in-place editor on the caption, and Return commits the typed
    // name.
    Click("ButtonZmienNazwe");
    QLineEdit* name = editor();
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Listy"));
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Listy")});
    EXPECT_EQ(list->topLevelItem(0)->text(1), entry);
}

// Saves a picture of sheets 1 to 10 at a fixed window size; nothing is asserted.
TEST_F(DesignerFixture, ScreenshotsOfEverySheet)
{
    StartDesigner();
    controls->Load(*gProjekt, true);
    root.resize(760, 620);
    for (int section = 1; section <= 10; ++section) {
        tabs->setCurrentIndex(section);
        windowtest::SaveScreenshot(root, QStringLiteral("DesignerSheet%1").arg(section));
    }
}
