/*
 * Builds the single table that ties each designer control, named by its object name, to one
 * project setting and to the way its value is converted: text, check, combo index, colour, bounded
 * length or number, and a few special forms. The table is built once and shared. The loading and
 * storing code walks it in table order, finds each control under a root widget by name and skips
 * rows whose control is absent. Short helpers fill the common row shapes, and rows that need a
 * range, a default or a partner control are written out field by field.
 */
#include "windows/designer/DesignerBindings.h"

#include "foundation/Gfprojektunit.h"

namespace {

using P = GF_WachlarzProjekt;
using B = ControlBinding;
using K = BindKind;

// A plain text setting: loading puts the string into an edit, memo, label or combo, and storing
// reads it back.
B Text(const char* control, QString P::*member) { return {control, member, K::Text}; }
// A check box tied to a bool member; a control that is not a button loads nothing and stores
// false.
B Flag(const char* control, bool P::*member) { return {control, member, K::Flag}; }
// A colour panel tied to an int member that holds the colour as 0xBBGGRR, with red in the low
// byte, so pure blue is 16711680; the value is masked with kMaxColour both ways.
B Colour(const char* control, int P::*member) { return {control, member, K::Colour}; }
// A combo index. On loading, a stored index outside the combo's items selects item def instead, so
// HeaderAlign 5 in a three-item combo would show item 1. Storing writes the current index as it
// is, which is -1 when nothing is chosen.
B Index(const char* control, int P::*member, int def) { return {control, member, K::Index, double(def)}; }
// A length: never negative, never beyond the lengths a project file takes back.
B Length(const char* control, double P::*member, double def, double min = 0.0, double max = kMaxLength)
{
    // Storing parses the edit with def as the fallback and clamps the result to [min, max]. If
    // clamping changed the number, the bounded value is written back into the edit, so a margin
    // typed as -3 becomes 0. Loading formats the value through EditNumberText with 2.
    return {control, member, K::Length, def, min, max};
}
// A spacing of a title or text, within the spacings a project file takes back.
B Spacing(const char* control, double P::*member, double def)
{
    // A length whose upper bound is lowered to kMaxSpacingCm, so a spacing typed beyond it is cut
    // back to that bound on storing.
    return Length(control, member, def, 0.0, kMaxSpacingCm);
}
// Marks a row as loaded only when LoadBindings is asked for all rows; storing still writes it
// every time. Used for the data file, the proband and the book-building choices.
B AllOnly(B row)
{
    row.AllOnly = true;
    return row;
}
// One of the four parts of a data attribute entry, addressed by its position in the project's
// VXAtr list. When the list is shorter than index, storing changes nothing for the entry. On
// loading, its text and flag controls are left as they are, its Scope combo shows item 0 and its
// Name combo shows item def.
B Attribute(const char* control, int index, AttributeField::Part part, K kind, int def = 0)
{
    // def goes into the row's Default: for a Scope part it is the fallback item, and for the name
    // combo it is the item shown when no name matches.
    return {control, AttributeField{index, part}, kind, double(def)};
}

// The row order is the order in which LoadBindings and StoreBindings visit the controls. The table
// holds the fixed rows first, then the ten chart colour panels, then four rows for each of the
// five attribute entries.
std::vector<B> MakeBindings()
{
    // Rows written in braces list, in order, the control name, the member, the kind, the default,
    // the lower and upper bound, the load-only mark and the partner control's name. The generation
    // number combo stores its index plus 5 within 4..12, so item 0 stores 5 and no item stores 4.
    // The maximum generation edit takes 0..10 and loads 0 as the combo's first item. FlagAsInt
    // keeps a check box as 1 or 0 in an int, and ItemText picks a combo item by its text, falling
    // back to item def.
    std::vector<B> rows = {
        // Data and proband (the controls of the designer's first sheet).
        AllOnly(Text("AdvEditPlikVX", &P::VXGEDCOMFileName)),
        AllOnly(Text("AdvEditProbant", &P::ProbantText)),
        AllOnly(Text("LabelDaneOrg", &P::ProbantOriginalTxt)),
        AllOnly(Flag("AdvOfficeCheckBoxAddRodzenstwo", &P::ProbantAddRodzenstwo)),
        AllOnly(Index("DanePrzodkowTypKsiegi", &P::DanePrzodkowTypKsiegi, 0)),
        AllOnly(Text("DanePrzodkowPustaKsiegaProbant", &P::DanePrzodkowPustaKsiegaProbant)),
        AllOnly(Index("DanePrzodkowPustaKsiegaProbantPlec", &P::DanePrzodkowPustaKsiegaProbantPlec, -1)),
        AllOnly({"DanePrzodkowPustaKsiegaGenerationNum", &P::DanePrzodkowPustaKsiegaGenerationNum, K::IndexFrom5, 4, 4, 12}),
        AllOnly({"DanePrzodkowMaxGeneration", &P::DanePrzodkowMaxGeneration, K::MaxGeneration, 0, 0, 10}),
        AllOnly(Flag("AdvOfficeCheckBoxKsiegaMalzenska", &P::ProbanKsiegaMalzenska)),
        AllOnly({"DanePrzodkowAddOneGeneration", &P::DanePrzodkowAddOneGeneration, K::FlagAsInt}),
        AllOnly(Flag("DanePrzodkowWyrownajPokolenia", &P::DanePrzodkowWyrownajPokolenia)),
        Flag("CheckBoxPageDanePokazInfoORozwodach", &P::PageDanePokazInfoORozwodach),
        Flag("CheckBoxPageDanePokazInfoCzasTrwaniaZwiazku", &P::PageDanePokazInfoCzasTrwaniaZwiazku),
        // Page and background.
        Length("AdvEditProjektSzerokosc", &P::Szerokosc, 21.0, kMinTextAreaCm, kMaxPageSideCm),
        Length("AdvEditProjektWysokosc", &P::Wysokosc, 29.7, kMinTextAreaCm, kMaxPageSideCm),
        Length("AdvEditPageMarginLeft", &P::PageMarginLeft, 1.0),
        Length("AdvEditPageMarginRight", &P::PageMarginRight, 1.0),
        Length("AdvEditPageMarginTop", &P::PageMarginTop, 1.0),
        Length("AdvEditPageMarginBottom", &P::PageMarginBottom, 1.0),
        Flag("WydrukDwustronny", &P::WydrukDwustronny),
        Flag("WydrukDwukartkowy", &P::WydrukDwukartkowy),
        {"PanelKolor1", &GF_Tlo::ColorFrom, K::Colour},
        {"PanelKolor2", &GF_Tlo::ColorTo, K::Colour},
        {"AdvComboBoxTloGradientType", &GF_Tlo::GradientType, K::Index, 0},
        {"AdvComboTloType", &GF_Tlo::Type, K::Index, 0},
        {"PanelTextury", &GF_Tlo::Texture, K::Texture},
        // Header and footer.
        Text("Footer1Text", &P::Footer1Text),
        Text("Footer2Text", &P::Footer2Text),
        Text("FooterFont", &P::FooterFont),
        Text("HeaderText", &P::HeaderText),
        Text("HeaderFont", &P::HeaderFont),
        Colour("FooterFontColor", &P::FooterFontColor),
        Colour("FooterLineColor", &P::FooterLineColor),
        Colour("HeaderFontColor", &P::HeaderFontColor),
        Colour("HeaderLineColor", &P::HeaderLineColor),
        Flag("HeaderAddSectionName", &P::HeaderAddSectionName),
        Index("Footer1Align", &P::Footer1Align, 0),
        Index("Footer2Align", &P::Footer2Align, 2),
        Index("HeaderAlign", &P::HeaderAlign, 1),
        Index("HeaderLineStyle", &P::HeaderLineStyle, 1),
        // Title page.
        Text("PageTitleIMGFile", &P::PageTitleIMGFile),
        Text("PageTitleTitle", &P::PageTitleTitle),
        Text("PageTitleSubtitle", &P::PageTitleSubtitle),
        Text("PageTitleTitleFont", &P::PageTitleTitleFont),
        Text("PageTitleSubtitleFont", &P::PageTitleSubtitleFont),
        Text("PageTitleSentecja", &P::PageTitleSentecja),
        Text("PageTitleLinia1", &P::PageTitleLinia1),
        Text("PageTitleLinia2", &P::PageTitleLinia2),
        Text("PageTitleSentecjaFont", &P::PageTitleSentecjaFont),
        Text("PageTitleLiniaFont", &P::PageTitleLiniaFont),
        Colour("PageTitleTitleFontColor", &P::PageTitleTitleFontColor),
        Colour("PageTitleSubtitleFontColor", &P::PageTitleSubtitleFontColor),
        Colour("PageTitleSentecjaFontColor", &P::PageTitleSentecjaFontColor),
        Colour("PageTitleLiniaFontColor", &P::PageTitleLiniaFontColor),
        Flag("ShowPageStronaGlowna", &P::ShowPageStronaGlowna),
        Index("PageTitleIMGType", &P::PageTitleIMGType, 0),
        Length("AdvEditZdjecieWysokosc", &P::PageTitleIMGHeight, 2.0),
        Spacing("AdvEditZdjecieOdstep", &P::PageTitleIMGSpaceY, 2.0),
        Spacing("AdvEditSTTytulOdstep", &P::PageTitleTitleSpaceY, 2.0),
        Spacing("AdvEditSTPodtytulOdstep", &P::PageTitleSubtitleSpaceY, 2.0),
        Spacing("AdvEditSTSentencjaOdstepY", &P::PageTitleSentecjaOdstepY, 2.0),
        Spacing("AdvEditSTSentencjaOdstepX", &P::PageTitleSentecjaOdstepX, 2.0),
        // Introduction.
        Text("PageCoverTitle", &P::PageCoverTitle),
        Text("PageCoverTitleFont", &P::PageCoverTitleFont),
        Text("PageCoverInfo", &P::PageCoverInfo),
        Text("PageCoverInfoFont", &P::PageCoverInfoFont),
        Colour("PageCoverTitleFontColor", &P::PageCoverTitleFontColor),
        Colour("PageCoverInfoFontColor", &P::PageCoverInfoFontColor),
        Flag("ShowPageWprowadzenie", &P::ShowPageWprowadzenie),
        Flag("PageCoverInfoAuto", &P::PageCoverInfoAuto),
        Flag("PageCoverInfoAddProbantsFamilies", &P::PageCoverInfoAddProbantsFamilies),
        Spacing("AdvEditWPTytulOdstep", &P::PageCoverTitleSpaceY, 2.0),
        Spacing("AdvEditWPTextOdstep", &P::PageCoverInfoSpaceY, 2.0),
        // Graphic scheme and the list of descendants.
        Text("PageSchematListaPotomkowTitle", &P::PageSchematListaPotomkowTitle),
        Text("PageSchematListaPotomkowTitleFont", &P::PageSchematListaPotomkowTitleFont),
        Text("PageSchematListaPotomkowNazImieFont", &P::PageSchematListaPotomkowNazImieFont),
        Text("PageSchematListaPotomkowOpisFont", &P::PageSchematListaPotomkowOpisFont),
        Text("PageSchematListaPotomkowIndeksyFont", &P::PageSchematListaPotomkowIndeksyFont),
        Text("PageSchematGraficznyStronyFont", &P::PageSchematGraficznyStronyFont),
        Text("PageSchematGraficznyPokoleniaFont", &P::PageSchematGraficznyPokoleniaFont),
        Text("PageSchematGraficznyFrameDescriptionFont", &P::PageSchematGraficznyFrameDescriptionFont),
        Text("PageSchematGraficznyFrameHeaderFont", &P::PageSchematGraficznyFrameHeaderFont),
        Colour("PageSchematListaPotomkowTitleFontColor", &P::PageSchematListaPotomkowTitleFontColor),
        Colour("PageSchematListaPotomkowImieFontColor", &P::PageSchematListaPotomkowImieFontColor),
        Colour("PageSchematListaPotomkowOpisFontColor", &P::PageSchematListaPotomkowOpisFontColor),
        Colour("PageSchematListaPotomkowKolorLinii", &P::PageSchematListaPotomkowKolorLinii),
        Colour("PageSchematListaPotomkowIndeksyFontColor", &P::PageSchematListaPotomkowIndeksyFontColor),
        Colour("PageSchematGraficznyUstawieniaLiniaKolor", &P::PageSchematGraficznyUstawieniaLiniaKolor),
        Colour("PageSchematGraficznyStronyFontColor", &P::PageSchematGraficznyStronyFontColor),
        Colour("PageSchematGraficznyStronyArrowColor", &P::PageSchematGraficznyStronyArrowColor),
        Colour("PageSchematGraficznyStronyArrowLineColor", &P::PageSchematGraficznyStronyArrowLineColor),
        Colour("PageSchematGraficznyPokoleniaFontColor", &P::PageSchematGraficznyPokoleniaFontColor),
        Colour("PageSchematGraficznyPokoleniaFillColor", &P::PageSchematGraficznyPokoleniaFillColor),
        Colour("PageSchematGraficznyPokoleniaBorderColor", &P::PageSchematGraficznyPokoleniaBorderColor),
        Colour("PageSchematGraficznyFrameDescriptionFontColor", &P::PageSchematGraficznyFrameDescriptionFontColor),
        Colour("PageSchematGraficznyFrameHeaderFontColor", &P::PageSchematGraficznyFrameHeaderFontColor),
        Flag("ShowPageSchematGraficzny", &P::ShowPageSchematGraficzny),
        Flag("PageSchematGraficznyZdjeciaPokazAvatarPlci", &P::PageSchematGraficznyZdjeciaPokazAvatarPlci),
        Flag("PageSchematGraficznyKoloryShowShadowK", &P::PageSchematGraficznyKoloryShowShadowK),
        Flag("PageSchematGraficznyKoloryShowShadowM", &P::PageSchematGraficznyKoloryShowShadowM),
        {"PageSchematListaPotomkowTitleSpaceY", &P::PageSchematListaPotomkowTitleSpaceY, K::LengthShortest, 2.0, 0.0, kMaxSpacingCm},
        Index("PageSchematGraficznyLiczbaPokolen", &P::PageSchematGraficznyLiczbaPokolen, 0),
        Index("PageSchematGraficznyZdjecia", &P::PageSchematGraficznyZdjecia, 2),
        // List of persons.
        Text("PageWykazOsobPokoleniaFont", &P::PageWykazOsobPokoleniaFont),
        Text("PageWykazOsobTextyFont", &P::PageWykazOsobTextyFont),
        Colour("PageWykazOsobPokoleniaFontColor", &P::PageWykazOsobPokoleniaFontColor),
        Colour("PageWykazOsobLiniaPrzerywanaColor", &P::PageWykazOsobLiniaPrzerywanaColor),
        Colour("PageWykazOsobPoleNumerPrzodkaColor", &P::PageWykazOsobPoleNumerPrzodkaColor),
        Colour("PageWykazOsobLiniaRozdzielajacaColor", &P::PageWykazOsobLiniaRozdzielajacaColor),
        Colour("PageWykazOsobTextyFontColor", &P::PageWykazOsobTextyFontColor),
        Flag("ShowPageWykazOsob", &P::ShowPageWykazOsob),
        Flag("PageWykazOsobZdjeciaTypeShowAvatar", &P::PageWykazOsobZdjeciaTypeShowAvatar),
        Flag("PageWykazOsobShowFamilyPicture", &P::PageWykazOsobShowFamilyPicture),
        Index("PageWykazOsobZdjeciaType", &P::PageWykazOsobZdjeciaType, 2),
        Index("PageWykazOsobZdjeciaPokolenia", &P::PageWykazOsobZdjeciaPokoleniaIndex, 0),
        Index("PageWykazOsobPokoleniaInfoType", &P::PageWykazOsobPokoleniaInfoType, 1),
        // Narrative and the custom description fields.
        Text("PageSchematNarracyjnyTitle", &P::PageSchematNarracyjnyTitle),
        Text("PageSchematNarracyjnyTitleFont", &P::PageSchematNarracyjnyTitleFont),
        Text("PageSchematNarracyjnyPokoleniaFont", &P::PageSchematNarracyjnyPokoleniaFont),
        Text("PageSchematNarracyjnyOpisFont", &P::PageSchematNarracyjnyOpisFont),
        Colour("PageSchematNarracyjnyTitleFontColor", &P::PageSchematNarracyjnyTitleFontColor),
        Colour("PageSchematNarracyjnyPokoleniaLiniaRozdzielajacaColor", &P::PageSchematNarracyjnyPokoleniaLiniaRozdzielajacaColor),
        Colour("PageSchematNarracyjnyPokoleniaFontColor", &P::PageSchematNarracyjnyPokoleniaFontColor),
        Colour("PageSchematNarracyjnyOpisFontColor", &P::PageSchematNarracyjnyOpisFontColor),
        Flag("ShowPageSchematNarracyjny", &P::ShowPageSchematNarracyjny),
        Flag("PageSchematNarracyjnyPokazZdjeciaShowAvatar", &P::PageSchematNarracyjnyPokazZdjeciaShowAvatar),
        Flag("PageSchematNarracyjnyPokazZdjeciaAlways", &P::PageSchematNarracyjnyPokazZdjeciaAlways),
        Flag("PageSchematNarracyjnyPokazZdjeciaPokazRamke", &P::PageSchematNarracyjnyPokazZdjeciaPokazRamke),
        Flag("VXAtrNameBold", &P::VXAtrNameBold),
        Spacing("PageSchematNarracyjnyTitleSpaceY", &P::PageSchematNarracyjnyTitleSpaceY, 2.0),
        Spacing("PageSchematNarracyjnyPokoleniaSpaceY", &P::PageSchematNarracyjnyPokoleniaSpaceY, 2.0),
        Index("PageSchematNarracyjnyPokoleniaInfoType", &P::PageSchematNarracyjnyPokoleniaInfoType, 1),
        Length("PageSchematNarracyjnyPokazZdjeciaW", &P::PageSchematNarracyjnyPokazZdjeciaW, 2.0, kMinNarrativePhotoCm,
               kMaxNarrativePhotoWidthCm),
        Length("PageSchematNarracyjnyPokazZdjeciaH", &P::PageSchematNarracyjnyPokazZdjeciaH, 2.0, kMinNarrativePhotoCm,
               kMaxNarrativePhotoHeightCm),
        Index("CheckBoxPageSchematNarracyjnyPokazZdjecia", &P::PageSchematNarracyjnyPokazZdjeciaInt, 2),
        Flag("CheckBoxPageSchematNarracyjnyPokazDzieciJakoLista", &P::PageSchematNarracyjnyPokazDzieciJakoLista),
        Flag("CheckBoxPageSchematNarracyjnyPokazWspolmalzonkow", &P::PageSchematNarracyjnyPokazWspolmalzonkow),
        {"PageSchematNarracyjnyZdjeciaPokoleniaOgranicz", &P::PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok,
         K::PhotoGenerationLimit, 4, 1, 10, false, "PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok"},
        Flag("AdvOfficeCheckBoxVXDaneZKartyGrobu", &P::VXAtrDaneZKartyGrobu),
        {"AdvComboBoxVXAtrSeperator", &P::VXAtrSeperator, K::ItemText, 4},
        {"AdvComboBoxVXAtrStartEnd", &P::VXAtrStartEnd, K::ItemText, 0},
        // Statistics.
        Text("PageStatystykaTitle", &P::PageStatystykaTitle),
        Text("PageStatystykaTitleFont", &P::PageStatystykaTitleFont),
        Text("PageStatystykaTableHeaderFont", &P::PageStatystykaTableHeaderFont),
        Text("PageStatystykaTableRowFont", &P::PageStatystykaTableRowFont),
        Colour("PageStatystykaTitleFontColor", &P::PageStatystykaTitleFontColor),
        Colour("PageStatystykaTableHeaderFontColor", &P::PageStatystykaTableHeaderFontColor),
        Colour("PageStatystykaTableRowFontColor", &P::PageStatystykaTableRowFontColor),
        Flag("ShowPageStatystyka", &P::ShowPageStatystyka),
        Spacing("AdvEditSTATytulOdstep", &P::PageStatystykaTitleSpaceY, 2.0),
        Spacing("AdvEditSTATextOdstep", &P::PageStatystykaTableSpaceY, 2.0),
        Text("AdvEditStat1", &P::PageStatystykaTitleWykresPlecKolo),
        Text("AdvEditStat2", &P::PageStatystykaTitleWykresPlecTabela),
        Text("AdvEditStat3", &P::PageStatystykaTitleWykresNazwiska),
        Text("AdvEditStat4", &P::PageStatystykaTitleWykresImiona),
        Text("AdvEditStat5", &P::PageStatystykaTitleWykresMscurodzenia),
        Flag("AdvEditStat1Show", &P::ShowStat1),
        Flag("AdvEditStat2Show", &P::ShowStat2),
        Flag("AdvEditStat3Show", &P::ShowStat3),
        Flag("AdvEditStat4Show", &P::ShowStat4),
        Flag("AdvEditStat5Show", &P::ShowStat5),
        Index("AdvEditStatNumPerPage", &P::PageStatystykaStatNumPerPage, 2),
        // Index.
        Text("PageIndeksTitle", &P::PageIndeksTitle),
        Text("PageIndeksFont", &P::PageIndeksFont),
        Text("PageIndeksHeaderFont", &P::PageIndeksHeaderFont),
        Text("PageIndeksItemFont", &P::PageIndeksItemFont),
        Spacing("PageIndeksTitleSpaceY", &P::PageIndeksTitleSpaceY, 2.0),
        Spacing("PageIndeksHeaderSpaceY", &P::PageIndeksHeaderSpaceY, 2.0),
        Colour("PageIndeksFontColor", &P::PageIndeksFontColor),
        Colour("PageIndeksHeaderFontColor", &P::PageIndeksHeaderFontColor),
        Colour("PageIndeksItemFontColor", &P::PageIndeksItemFontColor),
        Colour("PageIndeksItemLineColor", &P::PageIndeksItemLineColor),
        Flag("ShowPageIndeks", &P::ShowPageIndeks),
        Flag("PageIndeksShowParentsName", &P::PageIndeksShowParentsName),
        Flag("PageIndeksShowNumeryStron", &P::PageIndeksShowNumeryStron),
        Flag("PageIndeksShowNumeryPrzodka", &P::PageIndeksShowNumeryPrzodka),
        Index("PageIndeksHeaderAlign", &P::PageIndeksHeaderAlign, 1),
        // Only 1 is dashed: any other stored value is the continuous line.
        Index("PageIndeksItemLineStyle", &P::PageIndeksItemLineStyle, 0),
        // Additional pages.
        Text("PageDodatkoweStronyTitle", &P::PageDodatkoweStronyTitle),
        Text("PageDodatkoweStronyFont", &P::PageDodatkoweStronyFont),
        Spacing("PageDodatkoweStronySpaceY", &P::PageDodatkoweStronySpaceY, 2.0),
        Colour("PageDodatkoweStronyFontColor", &P::PageDodatkoweStronyFontColor),
        Flag("ShowPageDodatkoweStrony", &P::ShowPageDodatkoweStrony),
        Text("PageDodatkoweStronyTextFont", &P::PageDodatkoweStronyPlikiTxtFont),
        Colour("PageDodatkoweStronyTextFontColor", &P::PageDodatkoweStronyPlikiTxtColor),
        {"PageDodatkoweStronyNum", &P::PageDodatkoweStronyNum, K::NumberText, 2, 0, 5},
        {"ListViewPliki", std::monostate{}, K::PageList},
    };
    // The ten chart colour panels map in order to positions 0 to 9 of the project's
    // PageSchematGraficznyKolory. They are reached through at(), which throws std::out_of_range if
    // the project's list is shorter.
    static const char* const kColourPanels[] = {"PageSchematGraficznyK0", "PageSchematGraficznyK1", "PageSchematGraficznyK2",
                                                "PageSchematGraficznyK3", "PageSchematGraficznyK4", "PageSchematGraficznyM5",
                                                "PageSchematGraficznyM6", "PageSchematGraficznyM7", "PageSchematGraficznyM8",
                                                "PageSchematGraficznyM9"};
    // The count must match the ten panel names above.
    for (int i = 0; i < 10; ++i)
        rows.push_back({kColourPanels[i], ChartColour{i}, K::Colour});
    // Parallel arrays: position i of each array names a control of attribute entry i.
    static const char* const kNames[] = {"AdvComboBoxVXAtr1", "AdvComboBoxVXAtr2", "AdvComboBoxVXAtr3", "AdvComboBoxVXAtr4", "AdvComboBoxVXAtr5"};
    static const char* const kLabels[] = {"AdvComboBoxVXAtr1Etykieta", "AdvComboBoxVXAtr2Etykieta", "AdvComboBoxVXAtr3Etykieta",
                                          "AdvComboBoxVXAtr4Etykieta", "AdvComboBoxVXAtr5Etykieta"};
    static const char* const kScopes[] = {"VXAtr1Dotyczy", "VXAtr2Dotyczy", "VXAtr3Dotyczy", "VXAtr4Dotyczy", "VXAtr5Dotyczy"};
    static const char* const kNewLines[] = {"VXAtr1ValueNewLine", "VXAtr2ValueNewLine", "VXAtr3ValueNewLine",
                                            "VXAtr4ValueNewLine", "VXAtr5ValueNewLine"};
    // Each of the five entries gets four rows, so entries 0 to 4 of VXAtr are bound whatever the
    // list's length; rows for missing entries fall back as Attribute describes.
    for (int i = 0; i < 5; ++i) {
        // The name combo lists the data base's attribute names. Its default of -1 leaves it
        // without a current item when the stored name is empty or unknown.
        rows.push_back(Attribute(kNames[i], i, AttributeField::Name, K::AttributeName, -1));
        // The label is free text, reached as Etykieta.
        rows.push_back(Attribute(kLabels[i], i, AttributeField::Label, K::Text));
        // The scope is a combo index stored in Dotyczy, with item 0 as the default.
        rows.push_back(Attribute(kScopes[i], i, AttributeField::Scope, K::Index));
        // The new-line mark is a check box on the entry's NewLine.
        rows.push_back(Attribute(kNewLines[i], i, AttributeField::NewLine, K::Flag));
    }
    // The attribute rows are the last in the table.
    return rows;
}

} // namespace

// The table is built on the first call and kept for the program's life; every caller gets the same
// vector.
const std::vector<ControlBinding>& DesignerBindings()
{
    // A function-local static, so the table is built only once even if the first calls race.
    static const std::vector<ControlBinding> rows = MakeBindings();
    return rows;
}
