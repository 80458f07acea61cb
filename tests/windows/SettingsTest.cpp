#include "WindowTestSupport.h"

#include "common/TestSupport.h"
#include "windows/Managerunit.h"
#include "windows/ProgramSettings.h"
#include "windows/Settingsunit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace windowtest;

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

class SettingsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        QFile::remove(gSettingsFile);
        ResetProgramSettingsGlobals();
    }
};

} // namespace

TEST_F(SettingsTest, ANewFileListsTheKeysInOrderWithBlanksAsHashes)
{
    gBirthPrefix = QStringLiteral("ur. ");
    gPictureWidth = 3.5;
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    const QString text = ReadText(gSettingsFile);
    EXPECT_TRUE(text.contains(QStringLiteral("FormatPrefiksDataUrGlobal=ur.#")));
    EXPECT_TRUE(text.contains(QStringLiteral("FormatPrefiksDataZwGlobal2=oo#")));
    const QStringList order{"[Foldery]", "DokumentyPathStart", "[Ogolne]", "Wersja", "Exe", "SprawdzNowaWersja",
                            "SkalujZdjecia", "WczytajMscZMiejsc", "Autor", "[Baza]", "gPlikVX", "[Domyslne]",
                            "FormatDatyGlobal", "DefaultPictureWidth", "PrefiksMiejscePochowku"};
    qsizetype at = -1;
    for (const QString& key : order) {
        const qsizetype next = text.indexOf(key);
        EXPECT_GT(next, at) << qPrintable(key);
        at = next;
    }
    EXPECT_FALSE(gPrintUserId.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("IdUzytkownika=") + gPrintUserId));
}

TEST_F(SettingsTest, AnExistingFileIsUpdatedInPlaceAndKeepsForeignKeys)
{
    WriteText(gSettingsFile, QStringLiteral("[Aktualizacja]\nSprawdz=45000\n[Domyslne]\nObcy=zostaje\n"
                                            "DefaultPictureWidth=3,5\nFormatPrefiksDataZgGlobal=zm.#\n"));
    ASSERT_TRUE(ProgramSettingsLoadSave(true));
    EXPECT_DOUBLE_EQ(gPictureWidth, 3.5);
    EXPECT_EQ(gDeathPrefix, u"zm. ");
    EXPECT_EQ(gBirthPrefix, u"*");
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    const QString text = ReadText(gSettingsFile);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Aktualizacja]\nSprawdz=45000")));
    EXPECT_TRUE(text.contains(QStringLiteral("Obcy=zostaje")));
    EXPECT_EQ(text.count(QStringLiteral("[Domyslne]")), 1);
}

TEST_F(SettingsTest, PictureWidthReadsEitherSeparatorAsAnAbsoluteValue)
{
    const struct {
        const char* stored;
        double width;
    } cases[] = {{"3,5", 3.5}, {"2.25", 2.25}, {"", 3.0}, {"-4", 4.0}, {"szeroko", 3.0}};
    for (const auto& c : cases) {
        WriteText(gSettingsFile, QStringLiteral("[Domyslne]\nDefaultPictureWidth=") + QLatin1String(c.stored) + u'\n');
        gPictureWidth = 9.0;
        ProgramSettingsLoadSave(true);
        EXPECT_DOUBLE_EQ(gPictureWidth, c.width) << c.stored;
    }
}

TEST_F(SettingsTest, TheBookPageLimitIsReadWithinItsBoundsAndWrittenForTheUserToSee)
{
    const struct {
        const char* stored;  // null: the key is missing
        int limit;
    } cases[] = {{nullptr, 20000}, {"500", 500}, {"1", 1}, {"0", 1}, {"-3", 1}, {"100001", 100000},
                 {"99999999999", 20000}, {"dużo", 20000}};
    for (const auto& c : cases) {
        WriteText(gSettingsFile, c.stored ? QStringLiteral("[Ogolne]\nMaksLiczbaStron=") + QString::fromUtf8(c.stored) + u'\n'
                                          : QStringLiteral("[Ogolne]\n"));
        gBookPageLimit = 7;
        ProgramSettingsLoadSave(true);
        EXPECT_EQ(gBookPageLimit, c.limit) << (c.stored ? c.stored : "missing");
    }
    QFile::remove(gSettingsFile);
    ResetProgramSettingsGlobals();
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    EXPECT_TRUE(ReadText(gSettingsFile).contains(QStringLiteral("MaksLiczbaStron=20000")));
}

TEST_F(SettingsTest, WindowAppliesItsControlsAndTheFolderWithOrWithoutSlash)
{
    TFormUstawienia window(Seams);
    window.LoadControls();
    auto* folder = window.findChild<QLineEdit*>(QStringLiteral("AdvEditProjektFolder"));
    auto* format = window.findChild<QComboBox*>(QStringLiteral("AdvComboBoxFormatDat"));
    EXPECT_EQ(format->currentText(), gDateFormatSetting);
    for (const QString& typed : {m_temp.filePath(QStringLiteral("inne")), m_temp.filePath(QStringLiteral("inne/"))}) {
        folder->setText(typed);
        format->setCurrentText(QStringLiteral("yyyy"));
        window.findChild<QPushButton*>(QStringLiteral("AdvGlowButtonZastosuj"))->click();
        EXPECT_EQ(gDataFolder, m_temp.filePath(QStringLiteral("inne/")));
        EXPECT_EQ(gPlacesFile, gProjectsFolder + QStringLiteral("/miejsca.txt"));
        EXPECT_EQ(gDateFormatSetting, u"yyyy");
    }
}

// A folder that cannot be made, or an existing one where its subfolders cannot be: the
// window names the folder, stays open and changes nothing.
TEST_F(SettingsTest, ADataFolderThatCannotBeUsedIsToldAndKeepsTheWindowOpen)
{
    // A file where a folder should go refuses creation also to root, whom permissions do not stop.
    WriteFile(m_temp.filePath(QStringLiteral("plik")), QDateTime::currentDateTime());
    WriteFile(m_temp.filePath(QStringLiteral("istniejacy/Projekty")), QDateTime::currentDateTime());
    // An existing folder that takes no files is named as unusable, not as one to be made.
    const QString readOnly = m_temp.filePath(QStringLiteral("tylko-odczyt"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const bool permissionsHold = !QFileInfo(readOnly).isWritable();
    const struct {
        const char* name;
        const char* typed;
        const char* named;
        const char* says;
        bool applies;
    } cases[] = {{"cannotBeMade", "plik/dane", "plik/dane]", "Nie można utworzyć folderu [", true},
                 {"subfolderCannotBeMade", "istniejacy", "istniejacy/Projekty]", "Nie można utworzyć folderu [", true},
                 // root writes there all the same
                 {"readOnly", "tylko-odczyt", "tylko-odczyt]", "Nie można używać folderu [", permissionsHold}};
    const QString before = gDataFolder;
    const QString formatBefore = gDateFormatSetting;
    for (const auto& c : cases) {
        if (!c.applies)
            continue;
        Ask.Messages.clear();
        TFormUstawienia window(Seams);
        window.show();
        window.findChild<QLineEdit*>(QStringLiteral("AdvEditProjektFolder"))->setText(m_temp.filePath(QString::fromLatin1(c.typed)));
        window.findChild<QComboBox*>(QStringLiteral("AdvComboBoxFormatDat"))->setCurrentText(QStringLiteral("yyyy"));
        window.findChild<QPushButton*>(QStringLiteral("AdvGlowButtonOK"))->click();
        ASSERT_EQ(Ask.Messages.size(), 1) << c.name;
        EXPECT_TRUE(Ask.Messages.first().contains(QString::fromLatin1(c.named))) << c.name << qPrintable(Ask.Messages.first());
        EXPECT_TRUE(Ask.Messages.first().startsWith(QString::fromUtf8(c.says))) << c.name << qPrintable(Ask.Messages.first());
        EXPECT_TRUE(window.isVisible()) << c.name;
        EXPECT_EQ(gDataFolder, before) << c.name;
        EXPECT_EQ(gProjectsFolder, before + QStringLiteral("Projekty")) << c.name;
        EXPECT_EQ(gDateFormatSetting, formatBefore) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(QStringLiteral("plik/dane"))));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SettingsTest, TheDateFormatsShowAnExampleButStoreTheFormat)
{
    TFormUstawienia window(Seams);
    auto* format = window.findChild<QComboBox*>(QStringLiteral("AdvComboBoxFormatDat"));
    auto* examples = qobject_cast<QStyledItemDelegate*>(format->itemDelegate());
    ASSERT_TRUE(examples);
    EXPECT_EQ(examples->displayText(format->itemText(1), QLocale()), QStringLiteral("d-MM-yyyy   (5-03-1999)"));
    EXPECT_EQ(examples->displayText(format->itemText(0), QLocale()), QStringLiteral("dd-MM-yyyy   (05-03-1999)"));
    // The default format is in the list with its example, and so is the Polish one with dots.
    const int standard = format->findText(gDateFormatSetting);
    ASSERT_GE(standard, 0) << qPrintable(gDateFormatSetting);
    EXPECT_EQ(examples->displayText(format->itemText(standard), QLocale()), QStringLiteral("dd-MMM-yyyy   (05-mar-1999)"));
    const int dotted = format->findText(QStringLiteral("dd.MM.yyyy"));
    ASSERT_GE(dotted, 0);
    EXPECT_EQ(examples->displayText(format->itemText(dotted), QLocale()), QStringLiteral("dd.MM.yyyy   (05.03.1999)"));
    format->setCurrentIndex(1);
    window.ApplyControls();
    EXPECT_EQ(gDateFormatSetting, u"d-MM-yyyy");
}

TEST_F(SettingsTest, LoadingADataFileTellsWhyItFailed)
{
    TFormUstawienia window(Seams);
    EXPECT_FALSE(window.LoadVXDataFile(QString()));
    EXPECT_FALSE(window.LoadVXDataFile(m_temp.filePath(QStringLiteral("brak.ged"))));
    ASSERT_EQ(Ask.Messages.size(), 2);
    EXPECT_EQ(Ask.Messages[0], u"Nie określono nazwy pliku GEDCOM lub VX");
    EXPECT_TRUE(Ask.Messages[1].contains(QStringLiteral("brak.ged]!")));
    EXPECT_TRUE(window.LoadVXDataFile(QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged")));
    EXPECT_EQ(Ask.Messages.size(), 2);
}

TEST_F(SettingsTest, NumericEditStepsTheWholeOrDecimalPartAtTheCaret)
{
    testsupport::ScopedLocale polish(QLocale(QLocale::Polish, QLocale::Poland));
    QWidget host;
    auto* edit = new QLineEdit(&host);
    host.show();
    QApplication::setActiveWindow(&host);
    edit->setFocus();
    const struct {
        const char* text;
        int caret;
        bool up;
        const char* result;
        const char* selected;
    } cases[] = {{"12,50", 4, true, "12,60", "60"},
                 {"12,50", 1, true, "13,50", "13"},
                 {"0", 0, false, "0,00", "0"},
                 {"9999", 0, true, "9999,00", "9999"}};
    for (const auto& c : cases) {
        edit->setText(QString::fromUtf8(c.text));
        edit->setCursorPosition(c.caret);
        ClampNumericEdit(edit, c.up, 0, 9999);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result)) << c.text;
        if (edit->hasFocus()) {
            EXPECT_EQ(edit->selectedText(), QString::fromUtf8(c.selected)) << c.text;
        }
    }
}

TEST_F(SettingsTest, InvalidInputIsReportedAndFocused)
{
    QWidget host;
    auto* edit = new QLineEdit(&host);
    host.show();
    QApplication::setActiveWindow(&host);
    EXPECT_TRUE(ShowInvalidAndFocus(Ask, edit, QStringLiteral("zła wartość"), true));
    EXPECT_TRUE(Ask.Messages.isEmpty());
    EXPECT_FALSE(ShowInvalidAndFocus(Ask, edit, QStringLiteral("zła wartość"), false));
    EXPECT_EQ(Ask.Messages, QStringList{QStringLiteral("zła wartość")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(SettingsTest, ClosingTheMainWindowWritesTheSettings)
{
    gAuthor = QStringLiteral("Jan Nowak");
    {
        TFormManager window(Seams);
        window.show();
        window.close();
    }
    gAuthor.clear();
    ASSERT_TRUE(ProgramSettingsLoadSave(true));
    EXPECT_EQ(gAuthor, u"Jan Nowak");
}
