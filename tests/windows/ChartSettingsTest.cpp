/*
 * Tests for the chart settings window TFormUtawieniaSzablonZQ, checked against the global project
 * gProjekt. They show that edits go to a preview copy until Save is pressed, that every control
 * round-trips its setting, and how frame sizes, lengths and font sizes are read from typed text.
 * They also cover the window's modes, creating a new project, and the Enter key. Messages the
 * window shows are collected in Ask.Messages and compared with LangText entries. Every test gets a
 * new window from the fixture, and OpenSettings must run before controls are read, because
 * FormActivate fills them from the project.
 */
#include "ChartSettingsTestSupport.h"

#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsPoster.h"
#include "foundation/Utilfunction.h"
#include "windows/chart/ChartSettingsControls.h"

#include <QFileInfo>
#include <QMenu>
#include <QTest>

using namespace charttest;

namespace {

// The fixture adds only OpenSettings. The window, the chooser and the host all come from
// ChartSettingsFixture.
class ChartSettingsTest : public ChartSettingsFixture {
protected:
    // The window opened in a settings mode, its controls filled from the project.
    void OpenSettings(int mode = 0)
    {
        // PrepareMode picks which tabs and buttons show. FormActivate then loads the project
        // values into the controls, so the order matters.
        window->PrepareMode(mode);
        window->FormActivate();
    }
};

TEST_F(ChartSettingsTest, CancelLeavesTheProjectAndItsBackgroundAsTheyWere)
{
    GF_Tlo& background = gProjekt->Tlo;
    // Known starting values: background type 0 and colour 0x0000FF. The test compares against
    // these after Cancel.
    background.Type = 0;
    background.ColorFrom = 0x0000FF;
    const QString title = gProjekt->HeaderText;
    OpenSettings();

    // The colour panel is set through the helper, not by a click, so no colour dialog opens.
    chartsettings::SetPanelColour(Child<QPushButton>("PanelKolor1"), 0x00FF00);
    Child<QComboBox>("AdvComboTloType")->setCurrentIndex(1);
    Child<QLineEdit>("HeaderText")->setText(QStringLiteral("Inny tytuł"));
    // The preview shows the edit ...
    EXPECT_EQ(window->PreviewBackground().Type, 1);
    // PreviewBackground already reflects the typed edits while the project's own background keeps
    // 0x0000FF.
    EXPECT_EQ(window->PreviewBackground().ColorFrom, 0x00FF00);
    EXPECT_TRUE(Child<QPushButton>("AdvGlowButtonZapisz")->isEnabled());

    // Cancel must leave Accepted and BackgroundChanged false and the project unchanged, title
    // included.
    Child<QPushButton>("AdvGlowButtonAnuluj")->click();
    // ... on a copy.
    EXPECT_FALSE(window->Accepted());
    EXPECT_FALSE(window->BackgroundChanged());
    EXPECT_EQ(background.Type, 0);
    EXPECT_EQ(background.ColorFrom, 0x0000FF);
    EXPECT_EQ(gProjekt->HeaderText, title);

    // Saved, the same edits reach the project.
    OpenSettings();
    // A freshly opened window has nothing to save, so Save starts disabled until something is
    // edited.
    EXPECT_FALSE(Child<QPushButton>("AdvGlowButtonZapisz")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>("HeaderText")->text(), title);
    chartsettings::SetPanelColour(Child<QPushButton>("PanelKolor1"), 0x00FF00);
    Child<QComboBox>("AdvComboTloType")->setCurrentIndex(1);
    Child<QPushButton>("AdvGlowButtonZapisz")->click();
    EXPECT_TRUE(window->Accepted());
    // Only the accepted path reports BackgroundChanged, which is what a caller checks before
    // redrawing the background.
    EXPECT_TRUE(window->BackgroundChanged());
    EXPECT_EQ(background.Type, 1);
    EXPECT_EQ(background.ColorFrom, 0x00FF00);
}

TEST_F(ChartSettingsTest, EveryControlCarriesItsSettingThereAndBack)
{
    // A project file of non-default values, loaded, shown, saved and written again is the same file.
    GF_WachlarzProjekt& p = *gProjekt;
    // The values below differ from the defaults, so a control that drops or resets its value
    // changes the written file.
    p.Tlo.Type = 2;
    p.Tlo.Texture = 2;
    p.Tlo.TextureCustomFile.clear();  // only the own texture keeps a file
    p.Tlo.Maska = 70;
    p.Tlo.ColorTla = 0x123456;
    p.FrameOutW = 100.5;
    p.FrameInW = 90.25;
    p.HeaderFont = QStringLiteral("Tahoma, 30pt");
    p.Footer1Text = QStringLiteral("Stopka\r\ndruga linia");
    p.Footer1Align = 2;
    p.PageTitleIMGType = 8;
    p.PageTitleIMGFile = QStringLiteral("/tmp/motyw.png");
    p.PageSchematGraficznyKolory[6] = 0x0A0B0C;
    p.PageSchematGraficznyKolory[12] = 0x0D0E0F;
    p.PageSchematGraficznyOFillStyleTransparentLevel = 30;
    p.PokazNazwiskoForma = 2;
    p.PokazDaneZw = true;
    p.PageSchematGraficznyZdjecia = 2;
    p.PageSchematGraficznyZdjeciaType = 0;
    p.MaxFontSize = 14;
    const QString path = m_temp.filePath(QStringLiteral("poster.qzq"));
    // The second argument false writes the project to path (true reads it back, as the font size
    // test shows). The bytes are returned so two writes can be compared exactly.
    const auto written = [&] {
        EXPECT_TRUE(ExchangeBookSettingsZQ(p, false, path, true));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray before = written();

    // Mode 2 opens the window on tab 2, and the checks below confirm the loaded values show in the
    // controls.
    OpenSettings(2);
    EXPECT_EQ(Child<QTabWidget>("AdvPageControlTabs")->currentIndex(), 2);
    // Texture 2 maps to the tile named PanelTextura8 in the UI.
    EXPECT_TRUE(Child<QToolButton>("PanelTextura8")->isChecked()) << "the stored texture's tile is marked";
    EXPECT_TRUE(Child<QRadioButton>("PokazTytulIR")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("PokazZwMiejsce")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("PageTitleIMGFile")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("PageSchematGraficznyO1")->isVisibleTo(window.get()));
    window->AdvGlowButtonZapiszClick();
    ASSERT_TRUE(window->Accepted());
    // Byte equality means that load, show and Save changed no stored value, including the two-line
    // footer and the file path.
    EXPECT_TRUE(written() == before);
}

struct FrameCase {
    const char* outW;
    const char* outH;
    const char* inW;
    const char* inH;
    // When key is null the save must be accepted with no message. Otherwise it names the LangText
    // entry whose %s places are filled from fields.
    const char* key;      // nullptr: accepted
    QStringList fields;   // the fields named, in order
    const char* focused;
};

TEST_F(ChartSettingsTest, FrameSizesAreCheckedInOrderAndTheFirstFaultIsFocused)
{
    const QString outW = QStringLiteral("Ramka zewnętrzna: Szerokość");
    const QString outH = QStringLiteral("Ramka zewnętrzna: Wysokość");
    const QString inW = QStringLiteral("Ramka wewnętrzna: Szerokość");
    const QString inH = QStringLiteral("Ramka wewnętrzna: Wysokość");
    // Width limits are 15 to 120 and height limits 10 to 120, both inclusive, and a comma or a
    // point both work as the decimal mark. Case 4 has both outer sizes out of range, yet only the
    // outer width is reported, because checks stop at the first fault. The last two cases fail
    // only because the inner size exceeds the outer one: 84,2 against 84,1, and 60 against 59,4.
    const FrameCase cases[] = {
        {"84,1", "59,4", "84,1", "59,4", nullptr, {}, nullptr},
        {"15", "10", "15", "10", nullptr, {}, nullptr},
        {"120", "120", "120", "120", nullptr, {}, nullptr},
        {"14,9", "5", "84,1", "59,4", "CHECK_PARAM_VALUE_ZAKRES", {outW, "15-120"}, "AdvEditFrameOutW"},
        {"84,1", "9.99", "84,1", "59,4", "CHECK_PARAM_VALUE_ZAKRES", {outH, "10-120"}, "AdvEditFrameOutH"},
        {"84,1", "59,4", "120.01", "59,4", "CHECK_PARAM_VALUE_ZAKRES", {inW, "15-120"}, "AdvEditFrameInW"},
        {"84,1", "59,4", "84,1", "-20", "CHECK_PARAM_VALUE_ZAKRES", {inH, "10-120"}, "AdvEditFrameInH"},
        // Text is read as 2.0.
        {"84,1", "59,4", "84,1", "abc", "CHECK_PARAM_VALUE_ZAKRES", {inH, "10-120"}, "AdvEditFrameInH"},
        {"84,1", "59,4", "84,2", "59,4", "CHECK_PARAM_VALUE_WIEKSZY", {outW, inW}, "AdvEditFrameOutW"},
        {"84,1", "59,4", "84,1", "60", "CHECK_PARAM_VALUE_WIEKSZY", {outH, inH}, "AdvEditFrameOutH"},
    };
    // The window must be active, or QApplication::focusWidget would be null and the focus checks
    // could not pass.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::string(c.outW) + " " + c.outH + " " + c.inW + " " + c.inH);
        OpenSettings();
        Ask.Messages.clear();
        // Value 1 is a sentinel. A rejected save must leave it, and an accepted save replaces it
        // with the typed outer width.
        gProjekt->FrameOutW = 1;
        Child<QLineEdit>("AdvEditFrameOutW")->setText(QString::fromUtf8(c.outW));
        Child<QLineEdit>("AdvEditFrameOutH")->setText(QString::fromUtf8(c.outH));
        Child<QLineEdit>("AdvEditFrameInW")->setText(QString::fromUtf8(c.inW));
        Child<QLineEdit>("AdvEditFrameInH")->setText(QString::fromUtf8(c.inH));
        // Tab 0 is selected directly so these cases do not depend on the tab-switching that the
        // next test checks.
        Child<QTabWidget>("AdvPageControlTabs")->setCurrentIndex(0);
        window->AdvGlowButtonZapiszClick();
        if (!c.key) {
            EXPECT_TRUE(window->Accepted());
            EXPECT_TRUE(Ask.Messages.isEmpty());
            EXPECT_DOUBLE_EQ(gProjekt->FrameOutW, TextToFloatDef(QString::fromUtf8(c.outW), 0));
            // After an accepted save the window is shown and activated again, so the next case can
            // check focus.
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            continue;
        }
        EXPECT_FALSE(window->Accepted());
        EXPECT_DOUBLE_EQ(gProjekt->FrameOutW, 1) << "nothing is stored";
        ASSERT_EQ(Ask.Messages.size(), 1);
        QString expected = LangText(c.key);
        for (const QString& field : c.fields)
            expected.replace(expected.indexOf(QStringLiteral("%s")), 2, field);
        EXPECT_EQ(Ask.Messages[0], expected);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focused));
    }
}

TEST_F(ChartSettingsTest, AFrameFaultFoundFromAnotherTabShowsTheFramesTab)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Tab 3 is open when the frame fault is found. The window must switch to tab 0 and focus the
    // bad field there.
    OpenSettings(3);
    Child<QLineEdit>("AdvEditFrameInH")->setText(QStringLiteral("200"));
    window->AdvGlowButtonZapiszClick();
    EXPECT_FALSE(window->Accepted());
    EXPECT_EQ(Ask.Messages.size(), 1);
    EXPECT_EQ(Child<QTabWidget>("AdvPageControlTabs")->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>("AdvEditFrameInH"));
}

TEST_F(ChartSettingsTest, LengthsFontSizesAndPresetsAreReadAsTheyAreTyped)
{
    struct LengthCase {
        const char* typed;
        double stored;
    };
    // A leading minus is dropped, so -1,5 is stored as 1.5. Text that is not a number and empty
    // text both give 2.0.
    const LengthCase lengths[] = {{"-1,5", 1.5}, {"2.25", 2.25}, {"tekst", 2.0}, {"", 2.0}};
    for (const LengthCase& c : lengths) {
        OpenSettings();
        Child<QLineEdit>("AdvEditHeaderTop")->setText(QString::fromUtf8(c.typed));
        window->AdvGlowButtonZapiszClick();
        EXPECT_DOUBLE_EQ(gProjekt->HeaderTop, c.stored) << c.typed;
    }

    struct SizeCase {
        const char* typed;
        const char* shown;
    };
    // Sizes are clamped to 6 through 20: 25 gives 20 and 3 gives 6. Empty or non-numeric text
    // gives 10, and 13 is kept.
    const SizeCase sizes[] = {{"25", "20"}, {"", "10"}, {"3", "6"}, {"13", "13"}, {"duży", "10"}};
    for (const SizeCase& c : sizes) {
        OpenSettings(4);
        Child<QComboBox>("AdvComboBoxMaxFontSize")->setCurrentText(QString::fromUtf8(c.typed));
        // MaxFontSizeLeft corrects the combo's text as if focus had left it, so the corrected text
        // can be checked before saving.
        window->MaxFontSizeLeft();
        EXPECT_EQ(Child<QComboBox>("AdvComboBoxMaxFontSize")->currentText(), QString::fromUtf8(c.shown));
        window->AdvGlowButtonZapiszClick();
        EXPECT_EQ(gProjekt->MaxFontSize, QString::fromUtf8(c.shown).toInt());
    }

    OpenSettings();
    // The preset's text holds the size, here 59,4 x 42,0. The same size goes into both the outer
    // and the inner frame, written with two decimals.
    window->ApplyFramePreset(QStringLiteral("Format A2 - 59,4 x 42,0"));
    EXPECT_EQ(Child<QLineEdit>("AdvEditFrameOutW")->text(), FormatNumber(59.4, 2));
    EXPECT_EQ(Child<QLineEdit>("AdvEditFrameOutH")->text(), FormatNumber(42.0, 2));
    EXPECT_EQ(Child<QLineEdit>("AdvEditFrameInW")->text(), FormatNumber(59.4, 2));
    EXPECT_EQ(Child<QLineEdit>("AdvEditFrameInH")->text(), FormatNumber(42.0, 2));
    // A preset with no numbers falls back to 20 by 20.
    const chartsettings::FrameSize blank = chartsettings::ParseFramePreset(QStringLiteral("Format - x "));
    EXPECT_DOUBLE_EQ(blank.Width, 20.0);
    EXPECT_DOUBLE_EQ(blank.Height, 20.0);

    // The up-down buttons step within 0 ... 9999.
    Child<QLineEdit>("AdvEditFooterWidth")->setText(QStringLiteral("0"));
    // At 0 the down button stays at 0, and the up button then gives a positive value. -1 is used
    // as the fallback so that failed parsing would show up.
    Child<QToolButton>("AdvEditFooterWidthDown")->click();
    EXPECT_DOUBLE_EQ(TextToFloatDef(Child<QLineEdit>("AdvEditFooterWidth")->text(), -1), 0.0);
    Child<QToolButton>("AdvEditFooterWidthUp")->click();
    EXPECT_GT(TextToFloatDef(Child<QLineEdit>("AdvEditFooterWidth")->text(), -1), 0.0);
}

TEST_F(ChartSettingsTest, EveryFontSizeTheWindowTakesSurvivesTheProjectFile)
{
    const QString path = m_temp.filePath(QStringLiteral("rozmiar.qzq"));
    // Every size that the window accepts is written to the file and read back.
    for (const char* typed : {"6", "8", "17", "20"}) {
        OpenSettings(4);
        Child<QComboBox>("AdvComboBoxMaxFontSize")->setCurrentText(QString::fromLatin1(typed));
        window->AdvGlowButtonZapiszClick();
        ASSERT_TRUE(ExchangeBookSettingsZQ(*gProjekt, false, path, true));
        // The value is reset to 12 before reading, so the read has to restore the typed size.
        gProjekt->MaxFontSize = 12;
        ExchangeBookSettingsZQ(*gProjekt, true, path, true);
        EXPECT_EQ(gProjekt->MaxFontSize, QString::fromLatin1(typed).toInt());
    }
}

TEST_F(ChartSettingsTest, ModesShowTheirTabsAndButtonsAndComeBackToTheLastSettingsTab)
{
    QTabWidget* tabs = Child<QTabWidget>("AdvPageControlTabs");
    OpenSettings(3);
    const auto visibleTabs = [tabs] {
        QList<int> shown;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                shown << i;
        }
        return shown;
    };
    // After OpenSettings(3) only the five settings tabs are visible.
    EXPECT_EQ(visibleTabs(), (QList<int>{0, 1, 2, 3, 4}));

    window->PrepareMode(10);
    // Mode 10 shows only tab 5 and makes it current. It uses Zamknij, not Save or Cancel.
    EXPECT_EQ(visibleTabs(), QList<int>{5});
    EXPECT_EQ(tabs->currentIndex(), 5);
    EXPECT_TRUE(Child<QPushButton>("AdvGlowButtonZamknij")->isVisibleTo(window.get()));
    EXPECT_FALSE(Child<QPushButton>("AdvGlowButtonAnuluj")->isVisibleTo(window.get()));
    EXPECT_FALSE(Child<QPushButton>("AdvGlowButtonZapisz")->isVisibleTo(window.get()));

    window->PrepareMode(20);
    // Mode 20 shows only tab 6, with Generate and Cancel.
    EXPECT_EQ(visibleTabs(), QList<int>{6});
    EXPECT_TRUE(Child<QPushButton>("AdvGlowButtonGeneruj")->isVisibleTo(window.get()));
    EXPECT_TRUE(Child<QPushButton>("AdvGlowButtonAnuluj")->isVisibleTo(window.get()));

    // Mode -1 goes back to the settings tabs at LastTab, the tab last opened in a settings mode (3
    // here).
    window->PrepareMode(-1);
    EXPECT_EQ(visibleTabs(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(window->LastTab, 3);
    EXPECT_TRUE(Child<QPushButton>("AdvGlowButtonZapisz")->isVisibleTo(window.get()));
    EXPECT_FALSE(Child<QPushButton>("AdvGlowButtonGeneruj")->isVisibleTo(window.get()));
}

TEST_F(ChartSettingsTest, CreateWritesTheNewProjectIntoTheProjectsFolderOnce)
{
    window->PrepareMode(10);
    window->FormActivate();
    // Pressing Zamknij with no project name gives the enter-name message and creates nothing.
    Child<QPushButton>("AdvGlowButtonZamknij")->click();
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_EQ(Ask.Messages[0], LangText("MSG_ZQ_ENTER_PROJECT_NAME"));

    // A person and a proband id are put in the project so the test can see that creating a project
    // clears them.
    ZQ_Osoba old;
    old.Imie = QStringLiteral("Stary");
    gProjekt->Persons.Add(old);
    gProjekt->ProbantID = 12;
    // A click on the picture label selects its radio button and bolds its font; the other view's
    // radio is not bold.
    QTest::mouseClick(Child<QLabel>("ImageDS"), Qt::LeftButton);
    EXPECT_TRUE(Child<QRadioButton>("RadioButtonWidokDS")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>("RadioButtonWidokDS")->font().bold());
    EXPECT_FALSE(Child<QRadioButton>("RadioButtonWidokM")->font().bold());
    // The name is trimmed and the slash becomes an underscore, so the file is
    // gProjectsFolder/a_b.<gEditionTag>.
    Child<QLineEdit>("AdvEditNazwaProjektu")->setText(QStringLiteral("  a/b  "));
    Child<QPushButton>("AdvGlowButtonZamknij")->click();
    const QString file = gProjectsFolder + QStringLiteral("/a_b.") + gEditionTag;
    ASSERT_TRUE(window->Accepted());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(gProjekt->KsiegaFileName, file);
    // The new project starts empty: no persons, proband -1, and the new-project defaults shown in
    // the next checks.
    EXPECT_EQ(gProjekt->Persons.Count(), 0);
    EXPECT_EQ(gProjekt->ProbantID, -1);
    EXPECT_TRUE(gProjekt->ProbantAddRodzenstwo);
    EXPECT_FALSE(gProjekt->ProbanKsiegaMalzenska);
    EXPECT_EQ(gProjekt->DanePrzodkowMaxGeneration, 6);

    // Reading the file after a reset to defaults shows that ProbantAddRodzenstwo was written, not
    // just left in memory.
    GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
    ExchangeBookSettingsZQ(*gProjekt, true, file, true);
    EXPECT_TRUE(gProjekt->ProbantAddRodzenstwo);

    window->PrepareMode(10);
    // Reopening mode 10 clears the name field. Typing the existing name again is then refused with
    // the name-exists message.
    EXPECT_TRUE(Child<QLineEdit>("AdvEditNazwaProjektu")->text().isEmpty());
    Child<QLineEdit>("AdvEditNazwaProjektu")->setText(QStringLiteral("a_b"));
    Child<QPushButton>("AdvGlowButtonZamknij")->click();
    EXPECT_FALSE(window->Accepted());
    EXPECT_EQ(Ask.Messages.last(), LangText("MSG_ZQ_PROJECT_NAME_EXISTS").replace(QStringLiteral("%s"), QStringLiteral("a_b")));
}

// Enter in an edit of any mode presses no button: neither a button of a hidden tab (the frame
// presets, a colour panel) nor one of the bottom bar.
TEST_F(ChartSettingsTest, EnterInAnEditPressesNoButton)
{
    struct Case {
        int mode;
        const char* edit;
    };
    // Each case pairs a mode with an edit on the tab that mode shows.
    const Case cases[] = {{1, "HeaderText"}, {0, "AdvEditFrameOutW"}, {10, "AdvEditNazwaProjektu"}, {20, "AdvEditPlikVXGedcom"}};
    // PopupMenuWstawRozmiarStrony is the frame preset menu. If Enter reached its button, the menu
    // would become visible.
    auto* presets = window->findChild<QMenu*>(QStringLiteral("PopupMenuWstawRozmiarStrony"));
    ASSERT_TRUE(presets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        window->PrepareMode(c.mode);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* edit = Child<QLineEdit>(c.edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(presets->isVisible());
        // The menu is hidden anyway, so a failure in one case does not carry into the next.
        presets->hide();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'|'));
        // No push button may be a default button, since a default button would take the Return
        // key.
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault()) << qPrintable(button->objectName());
        window->hide();
    }
}

} // namespace
