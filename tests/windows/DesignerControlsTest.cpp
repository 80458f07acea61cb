/*
 * Checks how the designer's controls carry project settings: a control's text goes through Store
 * into a project field and comes back through Load, with bounds, defaults and number formats
 * applied on the way. Parameter tables drive the binding round trip, the paper format menu, and
 * which controls show for each program edition and book type. The other tests cover rules between
 * controls, such as two-sided printing, dependent panels, step arrows, and the texture, colour and
 * font choosers. Every test starts the designer on gProjekt and sets controls by object name
 * through Put.
 */
#include "DesignerControlsTestSupport.h"

#include "foundation/Utilfunction.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <functional>

using designertest::DesignerFixture;

namespace {

using P = GF_WachlarzProjekt;

// Prints up to 15 significant digits with trailing zeros dropped, so each stored value reads as
// written. For example, 12.5 gives "12.5", 21.0 gives "21", 29.7 gives "29.7", and a flag or index
// passed as a double gives "1".
QString Number(double x)
{
    return QString::number(x, 'g', 15);
}

// One row: the named control receives input, and member reads the project field back as text to
// compare with stored. An input of the form #n picks combo item n, as the DanePrzodkowTypKsiegi
// check against currentIndex elsewhere in this file shows.
struct BindingCase {
    const char* name;
    const char* control;
    QString input;                        // what the user leaves in the control
    std::function<QString(const P&)> member;
    QString stored;                       // what the project then holds
};

// Rows mark the rules Store applies. A comma decimal reads as 12.5, and empty page sizes fall back
// to A4 (21 by 29.7). A length of -3 turns to 3, 5000 is capped at 1000, photo width stops at 6
// and photo height rises to 1. A page 2 wide becomes 5. Note pages above range stop at 5, and
// unreadable text gives 2. Memo line ends become CRLF. Generation item -1 keeps 4, item 2 stores
// 7, limit item 0 stores 0, and 12 is capped at 10.
const BindingCase kBindingCases[] = {
    {"CommaDecimal", "AdvEditProjektSzerokosc", QStringLiteral("12,5"), [](const P& p) { return Number(p.Szerokosc); }, QStringLiteral("12.5")},
    {"DotDecimal", "AdvEditPageMarginTop", QStringLiteral("2.5"), [](const P& p) { return Number(p.PageMarginTop); }, QStringLiteral("2.5")},
    {"EmptyWidthIsA4", "AdvEditProjektSzerokosc", QString(), [](const P& p) { return Number(p.Szerokosc); }, QStringLiteral("21")},
    {"EmptyHeightIsA4", "AdvEditProjektWysokosc", QString(), [](const P& p) { return Number(p.Wysokosc); }, QStringLiteral("29.7")},
    {"NegativeLengthTurnsPositive", "AdvEditPageMarginLeft", QStringLiteral("-3"), [](const P& p) { return Number(p.PageMarginLeft); }, QStringLiteral("3")},
    {"LengthBeyondAnyPage", "AdvEditPageMarginRight", QStringLiteral("5000"), [](const P& p) { return Number(p.PageMarginRight); }, QStringLiteral("1000")},
    {"PhotoWidthAtMost6", "PageSchematNarracyjnyPokazZdjeciaW", QStringLiteral("7"), [](const P& p) { return Number(p.PageSchematNarracyjnyPokazZdjeciaW); }, QStringLiteral("6")},
    {"PhotoHeightAtLeast1", "PageSchematNarracyjnyPokazZdjeciaH", QStringLiteral("0,5"), [](const P& p) { return Number(p.PageSchematNarracyjnyPokazZdjeciaH); }, QStringLiteral("1")},
    {"GenerationSpacing", "PageSchematNarracyjnyPokoleniaSpaceY", QStringLiteral("3,5"), [](const P& p) { return Number(p.PageSchematNarracyjnyPokoleniaSpaceY); }, QStringLiteral("3.5")},
    {"DescendantsSpacing", "PageSchematListaPotomkowTitleSpaceY", QStringLiteral("1.25"), [](const P& p) { return Number(p.PageSchematListaPotomkowTitleSpaceY); }, QStringLiteral("1.25")},
    {"PageKeepsTheSmallestTextArea", "AdvEditProjektSzerokosc", QStringLiteral("2"), [](const P& p) { return Number(p.Szerokosc); }, QStringLiteral("5")},
    {"SpacingAtMost20", "AdvEditSTATytulOdstep", QStringLiteral("50"), [](const P& p) { return Number(p.PageStatystykaTitleSpaceY); }, QStringLiteral("20")},
    {"Text", "HeaderText", QStringLiteral("Ród Nowaków"), [](const P& p) { return p.HeaderText; }, QStringLiteral("Ród Nowaków")},
    {"FontText", "PageIndeksItemFont", QStringLiteral("Arial, 9pt"), [](const P& p) { return p.PageIndeksItemFont; }, QStringLiteral("Arial, 9pt")},
    {"MemoLinesEndInCrLf", "PageCoverInfo", QStringLiteral("a\nb"), [](const P& p) { return p.PageCoverInfo; }, QStringLiteral("a\r\nb")},
    {"Flag", "WydrukDwustronny", QStringLiteral("1"), [](const P& p) { return Number(p.WydrukDwustronny); }, QStringLiteral("1")},
    {"ShowPageBox", "ShowPageIndeks", QStringLiteral("0"), [](const P& p) { return Number(p.ShowPageIndeks); }, QStringLiteral("0")},
    {"Index", "HeaderLineStyle", QStringLiteral("3"), [](const P& p) { return Number(p.HeaderLineStyle); }, QStringLiteral("3")},
    {"BackgroundIndex", "AdvComboBoxTloGradientType", QStringLiteral("9"), [](const P& p) { return Number(p.Tlo.GradientType); }, QStringLiteral("9")},
    {"BackgroundColour", "PanelKolor1", QStringLiteral("1193046"), [](const P& p) { return Number(p.Tlo.ColorFrom); }, QStringLiteral("1193046")},
    {"ChartColour", "PageSchematGraficznyM8", QStringLiteral("255"), [](const P& p) { return Number(p.PageSchematGraficznyKolory[8]); }, QStringLiteral("255")},
    {"Colour", "PageIndeksItemLineColor", QStringLiteral("65280"), [](const P& p) { return Number(p.PageIndeksItemLineColor); }, QStringLiteral("65280")},
    {"StatisticsTitle", "AdvEditStat4", QStringLiteral("Imiona"), [](const P& p) { return p.PageStatystykaTitleWykresImiona; }, QStringLiteral("Imiona")},
    {"StatisticsTitleLength", "AdvEditSTATextOdstep", QStringLiteral("0,75"), [](const P& p) { return Number(p.PageStatystykaTableSpaceY); }, QStringLiteral("0.75")},
    {"NotesPagesBounded", "PageDodatkoweStronyNum", QStringLiteral("9"), [](const P& p) { return Number(p.PageDodatkoweStronyNum); }, QStringLiteral("5")},
    {"NotesPagesUnreadable", "PageDodatkoweStronyNum", QStringLiteral("dużo"), [](const P& p) { return Number(p.PageDodatkoweStronyNum); }, QStringLiteral("2")},
    {"PhotoGenerationsOff", "PageSchematNarracyjnyZdjeciaPokoleniaOgranicz", QStringLiteral("0"), [](const P& p) { return Number(p.PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok); }, QStringLiteral("0")},
    {"SeparatorItemText", "AdvComboBoxVXAtrSeperator", QStringLiteral("#1"), [](const P& p) { return p.VXAtrSeperator; }, QStringLiteral(", ")},
    {"SeparatorOfOneBlank", "AdvComboBoxVXAtrSeperator", QStringLiteral("#0"), [](const P& p) { return p.VXAtrSeperator; }, QStringLiteral(" ")},
    {"BracketsItemText", "AdvComboBoxVXAtrStartEnd", QStringLiteral("#3"), [](const P& p) { return p.VXAtrStartEnd; }, QStringLiteral("()")},
    {"AttributeByName", "AdvComboBoxVXAtr2", QStringLiteral("#10"), [](const P& p) { return p.VXAtr[1].Nazwa; }, QStringLiteral("Pole1")},
    {"AttributeLabel", "AdvComboBoxVXAtr5Etykieta", QStringLiteral("Zawód:"), [](const P& p) { return p.VXAtr[4].Etykieta; }, QStringLiteral("Zawód:")},
    {"AttributeScope", "VXAtr3Dotyczy", QStringLiteral("2"), [](const P& p) { return Number(p.VXAtr[2].Dotyczy); }, QStringLiteral("2")},
    {"AttributeNewLine", "VXAtr1ValueNewLine", QStringLiteral("1"), [](const P& p) { return Number(p.VXAtr[0].NewLine); }, QStringLiteral("1")},
    {"DataFile", "AdvEditPlikVX", QStringLiteral("/dane/rodzina.ged"), [](const P& p) { return p.VXGEDCOMFileName; }, QStringLiteral("/dane/rodzina.ged")},
    {"ProbandLabel", "LabelDaneOrg", QStringLiteral("Jan Nowak"), [](const P& p) { return p.ProbantOriginalTxt; }, QStringLiteral("Jan Nowak")},
    {"NoGenerationChoiceKeeps4", "DanePrzodkowPustaKsiegaGenerationNum", QStringLiteral("#-1"), [](const P& p) { return Number(p.DanePrzodkowPustaKsiegaGenerationNum); }, QStringLiteral("4")},
    {"GenerationChoiceFrom5", "DanePrzodkowPustaKsiegaGenerationNum", QStringLiteral("#2"), [](const P& p) { return Number(p.DanePrzodkowPustaKsiegaGenerationNum); }, QStringLiteral("7")},
    {"NoGenerationLimit", "DanePrzodkowMaxGeneration", QStringLiteral("#0"), [](const P& p) { return Number(p.DanePrzodkowMaxGeneration); }, QStringLiteral("0")},
    {"GenerationLimitBounded", "DanePrzodkowMaxGeneration", QStringLiteral("12"), [](const P& p) { return Number(p.DanePrzodkowMaxGeneration); }, QStringLiteral("10")},
    {"EmptyGenerationAsInteger", "DanePrzodkowAddOneGeneration", QStringLiteral("1"), [](const P& p) { return Number(p.DanePrzodkowAddOneGeneration); }, QStringLiteral("1")},
};

// Runs ControlReachesItsSettingAndComesBack once for each row of kBindingCases.
class DesignerBinding : public DesignerFixture, public ::testing::WithParamInterface<BindingCase> {};

} // namespace

TEST_P(DesignerBinding, ControlReachesItsSettingAndComesBack)
{
    StartDesigner();
    const BindingCase& c = GetParam();
    // Loading first puts the project's own values into every other control, so Store changes only
    // the field under test.
    controls->Load(*gProjekt, true);
    Put(c.control, c.input);
    controls->Store(*gProjekt);
    EXPECT_EQ(c.member(*gProjekt), c.stored);

    // The stored value shows again after the control was changed and the project reloaded.
    GF_WachlarzProjekt other;
    // Loading a defaults project first moves the control off the tested value. The next load of
    // gProjekt must then really write it back, and storing into other reads it out again for the
    // same comparison.
    GF_WachlarzProjekt::SetDefaults(other, true);
    controls->Load(other, true);
    controls->Load(*gProjekt, true);
    controls->Store(other);
    EXPECT_EQ(c.member(other), c.stored);
}

// Each instance is named after its row, for example
// Rows/DesignerBinding.ControlReachesItsSettingAndComesBack/CommaDecimal.
INSTANTIATE_TEST_SUITE_P(Rows, DesignerBinding, ::testing::ValuesIn(kBindingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerFixture, EveryBoundControlOfTheSheetsExists)
{
    StartDesigner();
    // Every binding row names a control, and some also name a partner widget. Each name must
    // resolve under the designer's root, so no binding points at a widget that is not there.
    for (const ControlBinding& row : DesignerBindings()) {
        EXPECT_NE(root.findChild<QWidget*>(QString::fromLatin1(row.Control)), nullptr) << row.Control;
        if (row.Partner) {
            EXPECT_NE(root.findChild<QWidget*>(QString::fromLatin1(row.Partner)), nullptr) << row.Partner;
        }
    }
}

TEST_F(DesignerFixture, LoadingSettingsAloneKeepsDataAndProband)
{
    StartDesigner();
    controls->Load(*gProjekt, true);
    Put("AdvEditPlikVX", QStringLiteral("/moje/dane.ged"));
    Put("AdvEditProbant", QStringLiteral("Anna Kowalska"));
    Put("DanePrzodkowTypKsiegi", QStringLiteral("#1"));
    // These project values differ from what the controls now hold, so the next load shows which
    // fields a settings-only load touches.
    gProjekt->VXGEDCOMFileName = QStringLiteral("/inne.ged");
    gProjekt->DanePrzodkowTypKsiegi = 0;
    gProjekt->HeaderText = QStringLiteral("Nowy nagłówek");

    changes = 0;
    // A load with false applies the header from the project but keeps the data file, the proband
    // and the book type the user had entered. The change counter staying at 0 shows that loading
    // sends no edit notice.
    controls->Load(*gProjekt, false);
    EXPECT_EQ(TextOf("AdvEditPlikVX"), QStringLiteral("/moje/dane.ged"));
    EXPECT_EQ(TextOf("AdvEditProbant"), QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(Get<QComboBox>("DanePrzodkowTypKsiegi")->currentIndex(), 1);
    EXPECT_EQ(TextOf("HeaderText"), QStringLiteral("Nowy nagłówek"));
    EXPECT_EQ(changes, 0) << "a load is no edit";
}

TEST_F(DesignerFixture, BlankBookNeverKeepsTheSiblings)
{
    StartDesigner();
    // Siblings are ticked but book type item 1 is chosen; for that book type Store writes the
    // siblings flag as false.
    Put("AdvOfficeCheckBoxAddRodzenstwo", QStringLiteral("1"));
    Put("DanePrzodkowTypKsiegi", QStringLiteral("#1"));
    controls->Store(*gProjekt);
    EXPECT_EQ(gProjekt->DanePrzodkowTypKsiegi, 1);
    EXPECT_FALSE(gProjekt->ProbantAddRodzenstwo);
}

TEST_F(DesignerFixture, LoadShowsWhatTheControlsMean)
{
    // Under a Polish locale the edits show decimal commas.
    testsupport::ScopedLocale polish(QLocale(QLocale::Polish, QLocale::Poland));
    StartDesigner();
    gProjekt->Szerokosc = 1234.5;
    gProjekt->PageSchematListaPotomkowTitleSpaceY = 1.5;
    gProjekt->PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok = 0;
    gProjekt->VXAtrSeperator = QStringLiteral("nieznany");
    gProjekt->DanePrzodkowMaxGeneration = 0;
    gProjekt->VXAtr[0].Nazwa = QStringLiteral("pole3");
    controls->Load(*gProjekt, true);

    // Page lengths show two decimals and no group separator, so 1234.5 appears as "1234,50", while
    // this spacing shows only the digits it needs, "1,5".
    EXPECT_EQ(TextOf("AdvEditProjektSzerokosc"), QStringLiteral("1234,50"));
    EXPECT_EQ(TextOf("PageSchematListaPotomkowTitleSpaceY"), QStringLiteral("1,5"));
    // A photo generation limit of 0 unticks its box, and the count edit shows 4 instead of 0. An
    // unknown separator shows the new-line item, and a generation limit of 0 selects item 0.
    EXPECT_FALSE(Get<QCheckBox>("PageSchematNarracyjnyZdjeciaPokoleniaOgranicz")->isChecked());
    EXPECT_EQ(TextOf("PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok"), QStringLiteral("4"));
    EXPECT_EQ(TextOf("AdvComboBoxVXAtrSeperator"), QStringLiteral("NL - nowa linia"));
    EXPECT_EQ(Get<QComboBox>("DanePrzodkowMaxGeneration")->currentIndex(), 0);
    // The attribute name pole3 is shown as "[#POLE_3#]". The second attribute selects no item
    // (-1), and only the first attribute's label control is shown.
    EXPECT_EQ(TextOf("AdvComboBoxVXAtr1"), QStringLiteral("[#POLE_3#]"));
    EXPECT_EQ(Get<QComboBox>("AdvComboBoxVXAtr2")->currentIndex(), -1);
    EXPECT_TRUE(Shown("AdvComboBoxVXAtr1Etykieta"));
    EXPECT_FALSE(Shown("AdvComboBoxVXAtr2Etykieta"));
}

TEST_F(DesignerFixture, AnIndexLineStyleOtherThanDashedStaysContinuous)
{
    StartDesigner();
    // Style 5 is shown as "ciągła", and storing it must not write 1, the value the message calls
    // dashed.
    gProjekt->PageIndeksItemLineStyle = 5;
    controls->Load(*gProjekt, true);
    EXPECT_EQ(TextOf("PageIndeksItemLineStyle"), QStringLiteral("ciągła"));
    controls->Store(*gProjekt);
    EXPECT_NE(gProjekt->PageIndeksItemLineStyle, 1) << "a continuous line must not turn dashed";
}

TEST_F(DesignerFixture, BoundedLengthIsShownAsStored)
{
    testsupport::ScopedLocale polish(QLocale(QLocale::Polish, QLocale::Poland));
    StartDesigner();
    // 7 is above the photo width bound. Store both clamps the field to 6 and rewrites the edit in
    // the two-decimal Polish form "6,00".
    Put("PageSchematNarracyjnyPokazZdjeciaW", QStringLiteral("7"));
    controls->Store(*gProjekt);
    EXPECT_EQ(TextOf("PageSchematNarracyjnyPokazZdjeciaW"), QStringLiteral("6,00"));
}

TEST_F(DesignerFixture, TextureChoiceAndTheUsersOwnFile)
{
    StartDesigner();
    // Button6 takes the next file from the stub's queue and stores texture 23 together with that
    // file. Picking Image19 then stores texture 1 and clears the own file.
    colours.Files.push_back(QStringLiteral("/obrazy/papier.jpg"));
    Get<QAbstractButton>("Button6")->click();
    controls->Store(*gProjekt);
    EXPECT_EQ(gProjekt->Tlo.Texture, 23);
    EXPECT_EQ(gProjekt->Tlo.TextureCustomFile, QStringLiteral("/obrazy/papier.jpg"));

    Get<QAbstractButton>("Image19")->click();
    controls->Store(*gProjekt);
    EXPECT_EQ(gProjekt->Tlo.Texture, 1);
    EXPECT_TRUE(gProjekt->Tlo.TextureCustomFile.isEmpty());

    // A texture set in the project survives a load and store round trip. changes was never reset
    // in this test, so the clicks above also count toward it.
    gProjekt->Tlo.Texture = 3;
    controls->Load(*gProjekt, true);
    controls->Store(*gProjekt);
    EXPECT_EQ(gProjekt->Tlo.Texture, 3);
    EXPECT_GT(changes, 0);
}

namespace {

// A paper menu action's object name and the width and height, in centimetres as the A4 row of 21
// by 29.7 shows, that it must produce.
struct PaperCase {
    const char* name;
    const char* action;
    double storedWidth;
    double storedHeight;
};

class DesignerPaper : public DesignerFixture, public ::testing::WithParamInterface<PaperCase> {};

} // namespace

TEST_P(DesignerPaper, FormatSetsBothEdits)
{
    // The Polish locale makes EditNumberText expect decimal commas, the same form Load uses for
    // other lengths.
    testsupport::ScopedLocale polish(QLocale(QLocale::Polish, QLocale::Poland));
    StartDesigner();
    const PaperCase& c = GetParam();
    // Paper formats are actions in the tool button's menu, looked up by object name.
    auto* menu = Get<QToolButton>("SpeedButtonPaperSize")->menu();
    ASSERT_NE(menu, nullptr);
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(c.action));
    ASSERT_NE(action, nullptr);
    action->trigger();
    // In the number format of every other length: "21,00" in Polish, never "21.0" beside it.
    EXPECT_EQ(TextOf("AdvEditProjektSzerokosc"), EditNumberText(c.storedWidth, 2));
    EXPECT_EQ(TextOf("AdvEditProjektWysokosc"), EditNumberText(c.storedHeight, 2));
    // Store must parse both edits back to exactly the chosen doubles.
    controls->Store(*gProjekt);
    EXPECT_DOUBLE_EQ(gProjekt->Szerokosc, c.storedWidth);
    EXPECT_DOUBLE_EQ(gProjekt->Wysokosc, c.storedHeight);
}

// Action names are used as they stand. A31 yields 21.59 by 27.94, and Format20x301 yields width 20
// and height 30.
INSTANTIATE_TEST_SUITE_P(Formats, DesignerPaper,
                         ::testing::Values(PaperCase{"A4", "A41", 21.0, 29.7},
                                           PaperCase{"Letter", "A31", 21.59, 27.94},
                                           PaperCase{"TagHoldsHeightAndWidth", "Format20x301", 20.0, 30.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerFixture, PaperFormatCaptionStaysClearOfItsMenuArrow)
{
    StartDesigner();
    // The window is shown at a fixed size on sheet 1, so the button has its laid-out width and
    // real style metrics.
    root.resize(760, 620);
    tabs->setCurrentIndex(1);
    root.show();
    QApplication::processEvents();
    auto* button = Get<QToolButton>("SpeedButtonPaperSize");
    const int caption = button->fontMetrics().horizontalAdvance(button->text());
    // For example, a 100 pixel button with a 60 pixel caption ends the caption at (100+60)/2 = 80.
    // With a 16 pixel indicator the limit is 84, so the check passes.
    const int arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
    // The caption is centred; the arrow takes the right edge.
    EXPECT_LE((button->width() + caption) / 2, button->width() - arrow);
}

namespace {

// executable is passed to StartDesigner and selects the program edition. bookType is put into
// DanePrzodkowTypKsiegi as a combo item. shown is the visibility control must have afterwards.
struct VisibilityCase {
    const char* name;
    const char* executable;
    int bookType;
    const char* control;
    bool shown;
};

class DesignerVisibility : public DesignerFixture, public ::testing::WithParamInterface<VisibilityCase> {};

} // namespace

TEST_P(DesignerVisibility, ByEditionAndBookType)
{
    const VisibilityCase& c = GetParam();
    // Each case starts its own designer, because the edition is fixed when the designer starts.
    StartDesigner(QString::fromLatin1(c.executable));
    controls->Load(*gProjekt, true);
    Put("DanePrzodkowTypKsiegi", QStringLiteral("#%1").arg(c.bookType));
    EXPECT_EQ(Shown(c.control), c.shown);
}

// Book type item 1 hides the families, statistics, index box and automatic introduction controls
// and shows a notice instead. The paste button stays hidden while the introduction is automatic.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerVisibility,
    ::testing::Values(VisibilityCase{"FamiliesInJW", "lindmarrow", 0, "PageCoverInfoAddProbantsFamilies", true},
                      VisibilityCase{"NoFamiliesInXF", "fenwarden", 0, "PageCoverInfoAddProbantsFamilies", false},
                      VisibilityCase{"NoFamiliesForBlankBook", "lindmarrow", 1, "PageCoverInfoAddProbantsFamilies", false},
                      VisibilityCase{"AncestorChartInJW", "lindmarrow", 0, "AdvPanelPanelSchematPrzodki", true},
                      VisibilityCase{"NoDescendantsListInJW", "lindmarrow", 0, "AdvPanelPanelSchematPotomki", false},
                      VisibilityCase{"DescendantsListInXF", "fenwarden", 0, "AdvPanelPanelSchematPotomki", true},
                      VisibilityCase{"NoAncestorChartInXF", "fenwarden", 0, "AdvPanelPanelSchematPrzodki", false},
                      VisibilityCase{"PageNumbersInJW", "lindmarrow", 0, "PageIndeksShowNumeryStron", true},
                      VisibilityCase{"AncestorNumbersInXF", "fenwarden", 0, "PageIndeksShowNumeryPrzodka", true},
                      VisibilityCase{"NoAncestorNumbersInJW", "lindmarrow", 0, "PageIndeksShowNumeryPrzodka", false},
                      VisibilityCase{"SpousesInXF", "fenwarden", 0, "CheckBoxPageSchematNarracyjnyPokazWspolmalzonkow", true},
                      VisibilityCase{"NoSpousesBoxInJW", "lindmarrow", 0, "CheckBoxPageSchematNarracyjnyPokazWspolmalzonkow", false},
                      VisibilityCase{"StatisticsForData", "lindmarrow", 0, "PageStatystyka", true},
                      VisibilityCase{"NoStatisticsForBlankBook", "lindmarrow", 1, "PageStatystyka", false},
                      VisibilityCase{"NoIndexBoxForBlankBook", "fenwarden", 1, "ShowPageIndeks", false},
                      VisibilityCase{"NoticeForBlankBook", "lindmarrow", 1, "LabelKartaNiedostepna2", true},
                      VisibilityCase{"NoNoticeForData", "lindmarrow", 0, "LabelKartaNiedostepna3", false},
                      VisibilityCase{"NoAutomaticIntroForBlankBook", "lindmarrow", 1, "PageCoverInfoAuto", false},
                      VisibilityCase{"PasteButtonHiddenWhileAutomatic", "lindmarrow", 0, "ButtonWstawTrascWprowadzenia", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerFixture, TwoSidedPrintingOptionsExcludeEachOther)
{
    StartDesigner();
    auto* twoSided = Get<QCheckBox>("WydrukDwustronny");
    auto* blankPages = Get<QCheckBox>("WydrukDwukartkowy");
    // Ticking two-sided printing unticks and disables blank pages. Unticking it enables blank
    // pages again without ticking them back.
    blankPages->setChecked(true);
    twoSided->click();
    EXPECT_TRUE(twoSided->isChecked());
    EXPECT_FALSE(blankPages->isChecked());
    EXPECT_FALSE(blankPages->isEnabled());
    twoSided->click();
    EXPECT_FALSE(blankPages->isChecked());
    EXPECT_TRUE(blankPages->isEnabled());
}

TEST_F(DesignerFixture, TwoSidedPrintingRuleHoldsForALoadedProject)
{
    StartDesigner();
    auto* twoSided = Get<QCheckBox>("WydrukDwustronny");
    auto* blankPages = Get<QCheckBox>("WydrukDwukartkowy");
    // Each call sets both flags in the project and loads it, so the rule is checked as Load
    // applies it, not only on clicks.
    const auto load = [&](bool twoSidedOn, bool blankPagesOn) {
        gProjekt->WydrukDwustronny = twoSidedOn;
        gProjekt->WydrukDwukartkowy = blankPagesOn;
        controls->Load(*gProjekt, true);
    };
    // Whichever flag is on disables the other; with both off, both stay enabled.
    load(true, false);
    EXPECT_FALSE(blankPages->isEnabled());
    EXPECT_TRUE(twoSided->isEnabled());
    load(false, true);
    EXPECT_FALSE(twoSided->isEnabled());
    EXPECT_TRUE(blankPages->isEnabled());
    load(false, false);
    EXPECT_TRUE(twoSided->isEnabled());
    EXPECT_TRUE(blankPages->isEnabled());
    // With both on, Store keeps two-sided printing and drops blank pages.
    load(true, true);
    controls->Store(*gProjekt);
    EXPECT_TRUE(gProjekt->WydrukDwustronny);
    EXPECT_FALSE(gProjekt->WydrukDwukartkowy);
}

TEST_F(DesignerFixture, OptionsShowAndHideTheirDependents)
{
    StartDesigner();
    controls->Load(*gProjekt, true);
    // Background type item 2 shows the texture panel and hides the second colour; item 1 does the
    // reverse.
    Put("AdvComboTloType", QStringLiteral("#2"));
    EXPECT_TRUE(Shown("PanelTextury"));
    EXPECT_FALSE(Shown("PanelKolor2"));
    Put("AdvComboTloType", QStringLiteral("#1"));
    EXPECT_TRUE(Shown("PanelKolor2"));
    EXPECT_FALSE(Shown("PanelTextury"));

    // Turning the shadow off hides PageSchematGraficznyK2 while PageSchematGraficznyM7 stays
    // shown.
    Put("PageSchematGraficznyKoloryShowShadowK", QStringLiteral("0"));
    EXPECT_FALSE(Shown("PageSchematGraficznyK2"));
    EXPECT_TRUE(Shown("PageSchematGraficznyM7"));

    // Separator item 1 disables attribute 3's new-line box, and item 5 enables it again.
    Put("AdvComboBoxVXAtrSeperator", QStringLiteral("#1"));
    EXPECT_FALSE(Get("VXAtr3ValueNewLine")->isEnabled());
    Put("AdvComboBoxVXAtrSeperator", QStringLiteral("#5"));
    EXPECT_TRUE(Get("VXAtr3ValueNewLine")->isEnabled());

    Put("AdvEditStat2Show", QStringLiteral("0"));
    EXPECT_FALSE(Get("AdvEditStat2")->isEnabled());

    // With the automatic introduction off, the paste button shows and the text becomes editable.
    // One click on ShowPageWprowadzenie from its starting state then hides PageWprowadzenie.
    Put("PageCoverInfoAuto", QStringLiteral("0"));
    EXPECT_TRUE(Shown("ButtonWstawTrascWprowadzenia"));
    EXPECT_TRUE(Get("PageCoverInfo")->isEnabled());

    Get<QCheckBox>("ShowPageWprowadzenie")->click();
    EXPECT_FALSE(Shown("PageWprowadzenie"));
}

TEST_F(DesignerFixture, ArrowsStepWithinTheEditsBounds)
{
    StartDesigner();
    // At the upper bound of 6, the up arrow leaves the width at 6.
    Put("PageSchematNarracyjnyPokazZdjeciaW", QStringLiteral("6"));
    Get<QAbstractButton>("UpDownPageSchematNarracyjnyPokazZdjeciaWUp")->click();
    controls->Store(*gProjekt);
    EXPECT_DOUBLE_EQ(gProjekt->PageSchematNarracyjnyPokazZdjeciaW, 6.0);
    // At 0 the down arrow stays at 0, so one up step gives 0.1; EXPECT_NEAR allows for the binary
    // rounding of that step.
    Put("AdvEditPageMarginTop", QStringLiteral("0"));
    Get<QAbstractButton>("UpDownAdvEditPageMarginTopDown")->click();
    Get<QAbstractButton>("UpDownAdvEditPageMarginTopUp")->click();
    controls->Store(*gProjekt);
    EXPECT_NEAR(gProjekt->PageMarginTop, 0.1, 1e-9);
}

TEST_F(DesignerFixture, ColourPanelsAndFontButtonsAskTheUser)
{
    StartDesigner();
    // The stub returns one result per click: RGB 10, 20, 30 for the header, then no colour (a
    // cancelled dialog) for the footer.
    colours.Colours = {QColor(10, 20, 30), std::nullopt};
    Get<QAbstractButton>("HeaderFontColor")->click();
    Get<QAbstractButton>("FooterFontColor")->click();
    gProjekt->FooterFontColor = 77;
    // Store writes the panels over the project fields, so the 77 set after the clicks is replaced
    // by the footer panel's unchanged colour, 0 here.
    controls->Store(*gProjekt);
    // Red sits in the low byte: 10 + 20·256 + 30·65536 = 1971210.
    EXPECT_EQ(gProjekt->HeaderFontColor, 10 | (20 << 8) | (30 << 16));
    EXPECT_EQ(gProjekt->FooterFontColor, 0) << "a cancelled choice keeps the panel";

    // A font hook returning true puts its text into the edit behind the button. Returning false
    // leaves the edit unchanged, even though the hook wrote into font.
    controls->ChooseFont = [](QString& font) {
        font = QStringLiteral("Georgia, 11pt");
        return true;
    };
    Get<QAbstractButton>("ZamianaFontu100053")->click();
    EXPECT_EQ(TextOf("PageSchematListaPotomkowIndeksyFont"), QStringLiteral("Georgia, 11pt"));
    controls->ChooseFont = [](QString& font) {
        font = QStringLiteral("nie");
        return false;
    };
    Get<QAbstractButton>("ZamianaFontu100000")->click();
    EXPECT_NE(TextOf("HeaderFont"), QStringLiteral("nie"));
}
