/*
 * Declares every setting of a book project file once, in file order, and drives from that one
 * table both the reset of a project to book defaults and the saving and loading of its file.
 * ExchangeBookSettings walks the table inside ExchangeSettingsFile: each row goes through
 * ExchangeSetting, and the two repeated groups, the data attribute entries and the additional text
 * pages, go through their own routines at their marked place. ResetBookSettings walks the same
 * table through ResetSetting and skips the repeated groups. After a load, the book name and
 * identity are normalised, and a page whose margins leave too little text area is rolled back. The
 * ZQ edition is handed to the poster routines instead.
 */
#include "foundation/ProjectSettingsBook.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectIdentity.h"
#include "foundation/ProjectSettingRow.h"
#include "foundation/ProjectSettingsPoster.h"
#include "foundation/Utilfunction.h"

#include <array>
#include <iterator>
#include <variant>
#include <vector>

namespace {

using P = GF_WachlarzProjekt;
using Row = SettingRow<P>;

// The two repeated groups of a book file, exchanged at their place in the order.
enum class Repeated { AttributeEntries, TextPages };
using BookItem = std::variant<Row, Repeated>;

// Texts whose default depends on the book edition.
QString ByEdition(const QString& jw, const QString& xf)
{
    // Both texts are looked up by the caller; every edition other than XF gets the first.
    return IsEditionXF() ? xf : jw;
}

// Built once, on the first call. The same vector drives the reset and both directions of the
// exchange, so its order is the order of the Project lines in a saved file.
const std::vector<BookItem>& BookItems()
{
    using namespace settingrows;
    // Short names for the font styles of the FontDefault entries below.
    constexpr auto B = FontStyle::Bold;
    constexpr auto I = FontStyle::Italic;
    // A row's default must hold the alternative AssignDefault reads for its member: bool for a
    // bool, int for an int or colour, double or int for a real, a text form for a QString (other
    // alternatives give an empty text). A mismatch makes std::get throw at reset. ComputedText
    // defaults are function pointers, so only captureless lambdas fit, and each one runs at every
    // reset; the ProjektID row therefore makes a new UUID on every full reset. ReadingOlder fits
    // only int members. PageDodatkoweStronyPlikiNum must stay before Repeated::TextPages, which
    // reads it on load.
    static const std::vector<BookItem> items = {
        // Group 2: the book's identity.
        Text<P>("KsiegaFileName", &P::KsiegaFileName, u"").AsIdentity(ResetRule::FullOnly),
        Int<P>("ProbantID", &P::ProbantID, -1).AsIdentity(ResetRule::FullOnly),
        Text<P>("ProbantText", &P::ProbantText, u"").AsIdentity(ResetRule::FullOnly),
        Text<P>("ProbantOriginalTxt", &P::ProbantOriginalTxt, u"").AsIdentity(ResetRule::FullOnly),
        Text<P>("VXGEDCOMFileName", &P::VXGEDCOMFileName, ComputedText([] { return gVXDataFile; })).AsIdentity(ResetRule::FullOnly),
        Text<P>("GEDCOM_ID", &P::GEDCOM_ID, {}).AsIdentity(ResetRule::Kept),
        Choice<P>("DanePrzodkowTypKsiegi", &P::DanePrzodkowTypKsiegi, 0, 0, 1).AsIdentity(ResetRule::FullOnly),
        Text<P>("DanePrzodkowPustaKsiegaProbant", &P::DanePrzodkowPustaKsiegaProbant, u"").AsIdentity(ResetRule::FullOnly),
        Choice<P>("DanePrzodkowPustaKsiegaProbantPlec", &P::DanePrzodkowPustaKsiegaProbantPlec, -1, -1, 1).AsIdentity(ResetRule::FullOnly),
        Choice<P>("DanePrzodkowPustaKsiegaGenerationNum", &P::DanePrzodkowPustaKsiegaGenerationNum, 7, 1, 12).AsIdentity(ResetRule::FullOnly),
        Text<P>(kProjectIdentityKey, &P::ProjektID, ComputedText(NewProjectIdentity)).AsIdentity(ResetRule::FullOnly),
        // Group 3: page size and margins.
        PageSide<P>("Szerokosc", &P::Szerokosc, 21.0),
        PageSide<P>("Wysokosc", &P::Wysokosc, 29.7),
        Margin<P>("PageMarginBottom", &P::PageMarginBottom, 1.5),
        Margin<P>("PageMarginLeft", &P::PageMarginLeft, 2.5),
        Margin<P>("PageMarginRight", &P::PageMarginRight, 1.5),
        Margin<P>("PageMarginTop", &P::PageMarginTop, 1.5),
        // Group 4: sections shown.
        Bool<P>("ShowPageStronaGlowna", &P::ShowPageStronaGlowna, true),
        Bool<P>("ShowPageWprowadzenie", &P::ShowPageWprowadzenie, true),
        Bool<P>("ShowPageSchematGraficzny", &P::ShowPageSchematGraficzny, true),
        Bool<P>("ShowPageSchematNarracyjny", &P::ShowPageSchematNarracyjny, true),
        Bool<P>("ShowPageStatystyka", &P::ShowPageStatystyka, true),
        Bool<P>("ShowPageIndeks", &P::ShowPageIndeks, true),
        Bool<P>("ShowPageDodatkoweStrony", &P::ShowPageDodatkoweStrony, true),
        Bool<P>("ShowPageWykazOsob", &P::ShowPageWykazOsob, true),
        // Group 5: list of persons.
        Font<P>("PageWykazOsobTextyFont", &P::PageWykazOsobTextyFont, u"Tahoma, 10pt"),
        Colour<P>("PageWykazOsobTextyFontColor", &P::PageWykazOsobTextyFontColor, 0),
        Choice<P>("PageWykazOsobZdjeciaType", &P::PageWykazOsobZdjeciaType, 2, 0, 2),
        Bool<P>("PageWykazOsobZdjeciaTypeShowAvatar", &P::PageWykazOsobZdjeciaTypeShowAvatar, false),
        Bool<P>("PageWykazOsobShowFamilyPicture", &P::PageWykazOsobShowFamilyPicture, false),
        Choice<P>("PageWykazOsobZdjeciaPokoleniaIndex", &P::PageWykazOsobZdjeciaPokoleniaIndex, 0, 0, 6),
        // Group 6: footer and header.
        Text<P>("Footer1Text", &P::Footer1Text, ComputedText([] { return LangText("PDF_FOOTER_TEXT1"); })),
        Choice<P>("Footer1Align", &P::Footer1Align, 0, 0, 2),
        Text<P>("Footer2Text", &P::Footer2Text, ComputedText([] { return LangText("PDF_FOOTER_TEXT2"); })),
        Choice<P>("Footer2Align", &P::Footer2Align, 2, 0, 2),
        Font<P>("FooterFont", &P::FooterFont, u"Tahoma, 10pt"),
        Colour<P>("FooterFontColor", &P::FooterFontColor, 0),
        Colour<P>("FooterLineColor", &P::FooterLineColor, 0),
        Text<P>("HeaderText", &P::HeaderText,
                ComputedText([] { return ByEdition(LangText("PDF_HEADER_TEXT_JW"), LangText("PDF_HEADER_TEXT_XF")); })),
        Font<P>("HeaderFont", &P::HeaderFont, u"Segoe Print, 12pt"),
        Colour<P>("HeaderFontColor", &P::HeaderFontColor, 0),
        Choice<P>("HeaderAlign", &P::HeaderAlign, 1, 0, 2),
        Colour<P>("HeaderLineColor", &P::HeaderLineColor, 0),
        Choice<P>("HeaderLineStyle", &P::HeaderLineStyle, 1, 0, 4),
        Bool<P>("HeaderAddSectionName", &P::HeaderAddSectionName, false),
        // Group 7: index of persons.
        Text<P>("PageIndeksTitle", &P::PageIndeksTitle, ComputedText([] { return LangText("PDF_INDEX"); })),
        Font<P>("PageIndeksFont", &P::PageIndeksFont, FontDefault{u"Segoe Print, 36pt", B}),
        Colour<P>("PageIndeksFontColor", &P::PageIndeksFontColor, 0),
        Spacing<P>("PageIndeksTitleSpaceY", &P::PageIndeksTitleSpaceY, 1.5),
        Bool<P>("PageIndeksShowParentsName", &P::PageIndeksShowParentsName, false),
        Bool<P>("PageIndeksShowNumeryStron", &P::PageIndeksShowNumeryStron, true),
        Bool<P>("PageIndeksShowNumeryPrzodka", &P::PageIndeksShowNumeryPrzodka, true),
        // Group 8: narrative scheme.
        Text<P>("PageSchematNarracyjnyTitle", &P::PageSchematNarracyjnyTitle,
                ComputedText([] { return ByEdition(LangText("PDF_SCHEMAT_NARRACYJNY_PAGE_JW"), LangText("PDF_SCHEMAT_NARRACYJNY_PAGE_XF")); })),
        Font<P>("PageSchematNarracyjnyTitleFont", &P::PageSchematNarracyjnyTitleFont, FontDefault{u"Segoe Print, 36pt", B}),
        Colour<P>("PageSchematNarracyjnyTitleFontColor", &P::PageSchematNarracyjnyTitleFontColor, 0),
        Spacing<P>("PageSchematNarracyjnyTitleSpaceY", &P::PageSchematNarracyjnyTitleSpaceY, 1.5),
        Spacing<P>("PageSchematNarracyjnyPokoleniaSpaceY", &P::PageSchematNarracyjnyPokoleniaSpaceY, 2.0),
        Length<P>("PageSchematNarracyjnyPokazZdjeciaW", &P::PageSchematNarracyjnyPokazZdjeciaW, 2.0)
            .Within(kMinNarrativePhotoCm, kMaxNarrativePhotoWidthCm),
        Length<P>("PageSchematNarracyjnyPokazZdjeciaH", &P::PageSchematNarracyjnyPokazZdjeciaH, 3.0)
            .Within(kMinNarrativePhotoCm, kMaxNarrativePhotoHeightCm),
        Bool<P>("PageDanePokazInfoORozwodach", &P::PageDanePokazInfoORozwodach, true),
        Bool<P>("PageDanePokazInfoCzasTrwaniaZwiazku", &P::PageDanePokazInfoCzasTrwaniaZwiazku, true),
        Choice<P>("PageSchematNarracyjnyPokazZdjeciaInt", &P::PageSchematNarracyjnyPokazZdjeciaInt, 2, 0, 2)
            .ReadingOlder("PageSchematNarracyjnyPokazZdjecia"),
        Bool<P>("PageSchematNarracyjnyPokazDzieciJakoLista", &P::PageSchematNarracyjnyPokazDzieciJakoLista, true),
        Bool<P>("PageSchematNarracyjnyPokazWspolmalzonkow", &P::PageSchematNarracyjnyPokazWspolmalzonkow, true)
            .WithReset(ResetRule::Kept),
        Bool<P>("PageSchematNarracyjnyPokazZdjeciaShowAvatar", &P::PageSchematNarracyjnyPokazZdjeciaShowAvatar, false),
        Bool<P>("PageSchematNarracyjnyPokazZdjeciaAlways", &P::PageSchematNarracyjnyPokazZdjeciaAlways, false),
        Bool<P>("PageSchematNarracyjnyPokazZdjeciaPokazRamke", &P::PageSchematNarracyjnyPokazZdjeciaPokazRamke, true),
        Choice<P>("PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok",
                  &P::PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok, 0, 0, 10),
        // Group 9: data attributes.
        Text<P>("VXAtrSeperator", &P::VXAtrSeperator, u"NL"),
        Bool<P>("VXAtrDaneZKartyGrobu", &P::VXAtrDaneZKartyGrobu, true),
        Text<P>("VXAtrStartEnd", &P::VXAtrStartEnd, u""),
        Repeated::AttributeEntries,
        Bool<P>("VXAtrNameBold", &P::VXAtrNameBold, false),
        // Group 10: list of descendants.
        Text<P>("PageSchematListaPotomkowTitle", &P::PageSchematListaPotomkowTitle,
                ComputedText([] { return LangText("PDF_SCHEMAT_LISTA_POTOMKOW"); })),
        Font<P>("PageSchematListaPotomkowTitleFont", &P::PageSchematListaPotomkowTitleFont, FontDefault{u"Segoe Print, 36pt", B}),
        Colour<P>("PageSchematListaPotomkowTitleFontColor", &P::PageSchematListaPotomkowTitleFontColor, 0),
        Spacing<P>("PageSchematListaPotomkowTitleSpaceY", &P::PageSchematListaPotomkowTitleSpaceY, 1.5),
        Font<P>("PageSchematListaPotomkowNazImieFont", &P::PageSchematListaPotomkowNazImieFont, FontDefault{u"Tahoma, 10pt", B}),
        Colour<P>("PageSchematListaPotomkowImieFontColor", &P::PageSchematListaPotomkowImieFontColor, 0),
        Font<P>("PageSchematListaPotomkowOpisFont", &P::PageSchematListaPotomkowOpisFont, u"Tahoma, 10pt"),
        Colour<P>("PageSchematListaPotomkowOpisFontColor", &P::PageSchematListaPotomkowOpisFontColor, 0),
        Colour<P>("PageSchematListaPotomkowKolorLinii", &P::PageSchematListaPotomkowKolorLinii, 8421504),
        Font<P>("PageSchematListaPotomkowIndeksyFont", &P::PageSchematListaPotomkowIndeksyFont, u"Tahoma, 7pt"),
        Colour<P>("PageSchematListaPotomkowIndeksyFontColor", &P::PageSchematListaPotomkowIndeksyFontColor, 0),
        // Group 11: index entries.
        Font<P>("PageIndeksHeaderFont", &P::PageIndeksHeaderFont, FontDefault{u"Tahoma, 10pt", B}),
        Colour<P>("PageIndeksHeaderFontColor", &P::PageIndeksHeaderFontColor, 0),
        Spacing<P>("PageIndeksHeaderSpaceY", &P::PageIndeksHeaderSpaceY, 2.0),
        Choice<P>("PageIndeksHeaderAlign", &P::PageIndeksHeaderAlign, 1, 0, 2),
        Font<P>("PageIndeksItemFont", &P::PageIndeksItemFont, u"Tahoma, 10pt"),
        Colour<P>("PageIndeksItemFontColor", &P::PageIndeksItemFontColor, 0),
        Colour<P>("PageIndeksItemLineColor", &P::PageIndeksItemLineColor, 8421504),
        Int<P>("PageIndeksItemLineStyle", &P::PageIndeksItemLineStyle, 1),
        // Group 12: additional pages; the text pages follow their font and colour.
        Text<P>("PageDodatkoweStronyTitle", &P::PageDodatkoweStronyTitle, ComputedText([] { return LangText("PDF_NOTES"); })),
        Spacing<P>("PageDodatkoweStronySpaceY", &P::PageDodatkoweStronySpaceY, 1.5),
        Font<P>("PageDodatkoweStronyFont", &P::PageDodatkoweStronyFont, FontDefault{u"Segoe Print, 14pt", B}),
        Colour<P>("PageDodatkoweStronyFontColor", &P::PageDodatkoweStronyFontColor, 0),
        Choice<P>("PageDodatkoweStronyNum", &P::PageDodatkoweStronyNum, 2, 0, 5),
        Int<P>("PageDodatkoweStronyPlikiNum", &P::PageDodatkoweStronyPlikiNum, 0),
        Font<P>("PageDodatkoweStronyPlikiTxtFont", &P::PageDodatkoweStronyPlikiTxtFont, u"Segoe Print, 10pt"),
        Colour<P>("PageDodatkoweStronyPlikiTxtColor", &P::PageDodatkoweStronyPlikiTxtColor, 0),
        Repeated::TextPages,
        // Group 13: title page.
        Choice<P>("PageTitleIMGType", &P::PageTitleIMGType, 3, 0, 8),
        Text<P>("PageTitleIMGFile", &P::PageTitleIMGFile, u""),
        Length<P>("PageTitleIMGHeight", &P::PageTitleIMGHeight, 4.0),
        Spacing<P>("PageTitleIMGSpaceY", &P::PageTitleIMGSpaceY, 2.0),
        Text<P>("PageTitleTitle", &P::PageTitleTitle,
                ComputedText([] { return ByEdition(LangText("PDF_TITLE_JW"), LangText("PDF_TITLE_XF")); })),
        Text<P>("PageTitleSubtitle", &P::PageTitleSubtitle, ComputedText([] { return LangText("PDF_SUBTITLE"); })),
        Spacing<P>("PageTitleTitleSpaceY", &P::PageTitleTitleSpaceY, 1.0),
        Spacing<P>("PageTitleSubtitleSpaceY", &P::PageTitleSubtitleSpaceY, 1.0),
        Font<P>("PageTitleTitleFont", &P::PageTitleTitleFont, FontDefault{u"Segoe Print, 36pt", B}),
        Font<P>("PageTitleSubtitleFont", &P::PageTitleSubtitleFont, FontDefault{u"Segoe Print, 26pt", B}),
        Colour<P>("PageTitleTitleFontColor", &P::PageTitleTitleFontColor, 0),
        Colour<P>("PageTitleSubtitleFontColor", &P::PageTitleSubtitleFontColor, 0),
        Text<P>("PageTitleSentecja", &P::PageTitleSentecja, ComputedText([] { return LangText("PDF_SENTENCJA"); })),
        Text<P>("PageTitleLinia1", &P::PageTitleLinia1, ComputedText([] { return LangText("PDF_AUTOR"); })),
        Text<P>("PageTitleLinia2", &P::PageTitleLinia2, ComputedText([] { return LangText("PDF_DATA"); })),
        Font<P>("PageTitleSentecjaFont", &P::PageTitleSentecjaFont, FontDefault{u"Segoe Print, 18pt", I}),
        Font<P>("PageTitleLiniaFont", &P::PageTitleLiniaFont, u"Segoe Print, 14pt"),
        Colour<P>("PageTitleSentecjaFontColor", &P::PageTitleSentecjaFontColor, 0),
        Colour<P>("PageTitleLiniaFontColor", &P::PageTitleLiniaFontColor, 0),
        Spacing<P>("PageTitleSentecjaOdstepY", &P::PageTitleSentecjaOdstepY, 3.0),
        Spacing<P>("PageTitleSentecjaOdstepX", &P::PageTitleSentecjaOdstepX, 2.0),
        Spacing<P>("PageTitleSentecjaInterlinia", &P::PageTitleSentecjaInterlinia, 0.2),
        // Group 14: statistics.
        Text<P>("PageStatystykaTitle", &P::PageStatystykaTitle, ComputedText([] { return LangText("PDF_STATISTICS"); })),
        Font<P>("PageStatystykaTitleFont", &P::PageStatystykaTitleFont, FontDefault{u"Segoe Print, 36pt", B}),
        Colour<P>("PageStatystykaTitleFontColor", &P::PageStatystykaTitleFontColor, 0),
        Spacing<P>("PageStatystykaTitleSpaceY", &P::PageStatystykaTitleSpaceY, 1.5),
        Font<P>("PageStatystykaTableHeaderFont", &P::PageStatystykaTableHeaderFont, u"Tahoma, 10pt"),
        Font<P>("PageStatystykaTableRowFont", &P::PageStatystykaTableRowFont, u"Tahoma, 10pt"),
        Colour<P>("PageStatystykaTableHeaderFontColor", &P::PageStatystykaTableHeaderFontColor, 0),
        Colour<P>("PageStatystykaTableRowFontColor", &P::PageStatystykaTableRowFontColor, 0),
        Spacing<P>("PageStatystykaTableSpaceY", &P::PageStatystykaTableSpaceY, 2.0),
        Colour<P>("PageStatystykaWykresColorM", &P::PageStatystykaWykresColorM, 10236457),
        Colour<P>("PageStatystykaWykresColorK", &P::PageStatystykaWykresColorK, 13342719),
        Colour<P>("PageStatystykaWykresColorLinia", &P::PageStatystykaWykresColorLinia, 15267829),
        Bool<P>("ShowStat1", &P::ShowStat1, true),
        Bool<P>("ShowStat2", &P::ShowStat2, true),
        Bool<P>("ShowStat3", &P::ShowStat3, true),
        Bool<P>("ShowStat4", &P::ShowStat4, true),
        Bool<P>("ShowStat5", &P::ShowStat5, true),
        Text<P>("PageStatystykaTitleWykresPlecKolo", &P::PageStatystykaTitleWykresPlecKolo,
                ComputedText([] { return ByEdition(LangText("STAT_TAB_WYKRES_PLEC_JW"), LangText("STAT_TAB_WYKRES_PLEC_XF")); })),
        Text<P>("PageStatystykaTitleWykresPlecTabela", &P::PageStatystykaTitleWykresPlecTabela,
                ComputedText([] { return ByEdition(LangText("STAT_TAB_WYKRES_POKOLENIA_JW"), LangText("STAT_TAB_WYKRES_POKOLENIA_XF")); })),
        Text<P>("PageStatystykaTitleWykresNazwiska", &P::PageStatystykaTitleWykresNazwiska,
                ComputedText([] { return LangText("STAT_TAB_WYKRES_NAZWISKA"); })),
        Text<P>("PageStatystykaTitleWykresImiona", &P::PageStatystykaTitleWykresImiona,
                ComputedText([] { return LangText("STAT_TAB_WYKRES_IMIONA"); })),
        Text<P>("PageStatystykaTitleWykresMscurodzenia", &P::PageStatystykaTitleWykresMscurodzenia,
                ComputedText([] { return LangText("STAT_TAB_WYKRES_MSC_UR"); })),
        Choice<P>("PageStatystykaStatNumPerPage", &P::PageStatystykaStatNumPerPage, 2, 0, 2),
        // Group 15: introduction.
        Text<P>("PageCoverTitle", &P::PageCoverTitle, ComputedText([] { return LangText("PDF_INTRO_PAGE"); })),
        Font<P>("PageCoverTitleFont", &P::PageCoverTitleFont, FontDefault{u"Segoe Print, 36pt", B}),
        Colour<P>("PageCoverTitleFontColor", &P::PageCoverTitleFontColor, 0),
        Spacing<P>("PageCoverTitleSpaceY", &P::PageCoverTitleSpaceY, 1.5),
        MultiLine<P>("PageCoverInfo", &P::PageCoverInfo, u"").DecodingKeptText(),
        Font<P>("PageCoverInfoFont", &P::PageCoverInfoFont, u"Segoe Print, 10pt"),
        Colour<P>("PageCoverInfoFontColor", &P::PageCoverInfoFontColor, 0),
        Spacing<P>("PageCoverInfoSpaceY", &P::PageCoverInfoSpaceY, 2.0),
        Bool<P>("PageCoverInfoAuto", &P::PageCoverInfoAuto, true),
        Bool<P>("PageCoverInfoAddProbantsFamilies", &P::PageCoverInfoAddProbantsFamilies, true),
        // Group 16: narrative generations and descriptions.
        Choice<P>("PageSchematNarracyjnyPokoleniaInfoType", &P::PageSchematNarracyjnyPokoleniaInfoType, 1, 0, 1),
        Colour<P>("PageSchematNarracyjnyPokoleniaLiniaRozdzielajacaColor", &P::PageSchematNarracyjnyPokoleniaLiniaRozdzielajacaColor, 8421504),
        Font<P>("PageSchematNarracyjnyPokoleniaFont", &P::PageSchematNarracyjnyPokoleniaFont, FontDefault{u"Tahoma, 10pt", B}),
        Colour<P>("PageSchematNarracyjnyPokoleniaFontColor", &P::PageSchematNarracyjnyPokoleniaFontColor, 0),
        Font<P>("PageSchematNarracyjnyOpisFont", &P::PageSchematNarracyjnyOpisFont, u"Tahoma, 10pt"),
        Colour<P>("PageSchematNarracyjnyOpisFontColor", &P::PageSchematNarracyjnyOpisFontColor, 0),
        // Group 17: graphic scheme.
        Choice<P>("PageSchematGraficznyLiczbaPokolen", &P::PageSchematGraficznyLiczbaPokolen, 0, 0, 2),
        Choice<P>("PageSchematGraficznyZdjecia", &P::PageSchematGraficznyZdjecia, 2, 0, 2),
        Bool<P>("PageSchematGraficznyZdjeciaPokazAvatarPlci", &P::PageSchematGraficznyZdjeciaPokazAvatarPlci, false),
        Colour<P>("PageSchematGraficznyUstawieniaLiniaKolor", &P::PageSchematGraficznyUstawieniaLiniaKolor, 0),
        Font<P>("PageSchematGraficznyStronyFont", &P::PageSchematGraficznyStronyFont, u"Tahoma, 12pt"),
        Colour<P>("PageSchematGraficznyStronyFontColor", &P::PageSchematGraficznyStronyFontColor, 0),
        Colour<P>("PageSchematGraficznyStronyArrowColor", &P::PageSchematGraficznyStronyArrowColor, 11776985),
        Colour<P>("PageSchematGraficznyStronyArrowLineColor", &P::PageSchematGraficznyStronyArrowLineColor, 138),
        Font<P>("PageSchematGraficznyPokoleniaFont", &P::PageSchematGraficznyPokoleniaFont, u"Tahoma, 7pt"),
        Colour<P>("PageSchematGraficznyPokoleniaFontColor", &P::PageSchematGraficznyPokoleniaFontColor, 0),
        Colour<P>("PageSchematGraficznyPokoleniaFillColor", &P::PageSchematGraficznyPokoleniaFillColor, 16316664),
        Colour<P>("PageSchematGraficznyPokoleniaBorderColor", &P::PageSchematGraficznyPokoleniaBorderColor, 8487297),
        Font<P>("PageSchematGraficznyFrameHeaderFont", &P::PageSchematGraficznyFrameHeaderFont, u"Tahoma, 10pt"),
        Colour<P>("PageSchematGraficznyFrameHeaderFontColor", &P::PageSchematGraficznyFrameHeaderFontColor, 0),
        Font<P>("PageSchematGraficznyFrameDescriptionFont", &P::PageSchematGraficznyFrameDescriptionFont, u"Tahoma, 9pt"),
        Colour<P>("PageSchematGraficznyFrameDescriptionFontColor", &P::PageSchematGraficznyFrameDescriptionFontColor, 0),
        Colour<P>("PageSchematGraficznyKolory_1", ChartColour{0}, 16777215),
        Colour<P>("PageSchematGraficznyKolory_2", ChartColour{1}, 255),
        Colour<P>("PageSchematGraficznyKolory_3", ChartColour{2}, 11184895),
        Colour<P>("PageSchematGraficznyKolory_4", ChartColour{3}, 255),
        Colour<P>("PageSchematGraficznyKolory_5", ChartColour{4}, 6974058),
        Colour<P>("PageSchematGraficznyKolory_6", ChartColour{5}, 16777215),
        Colour<P>("PageSchematGraficznyKolory_7", ChartColour{6}, 8410624),
        Colour<P>("PageSchematGraficznyKolory_8", ChartColour{7}, 16762052),
        Colour<P>("PageSchematGraficznyKolory_9", ChartColour{8}, 8410624),
        Colour<P>("PageSchematGraficznyKolory_10", ChartColour{9}, 6974058),
        Bool<P>("PageSchematGraficznyKoloryShowShadowM", &P::PageSchematGraficznyKoloryShowShadowM, true),
        Bool<P>("PageSchematGraficznyKoloryShowShadowK", &P::PageSchematGraficznyKoloryShowShadowK, true),
        // Group 18: list of persons, generations.
        Font<P>("PageWykazOsobPokoleniaFont", &P::PageWykazOsobPokoleniaFont, FontDefault{u"Tahoma, 10pt", B}),
        Colour<P>("PageWykazOsobPokoleniaFontColor", &P::PageWykazOsobPokoleniaFontColor, 0),
        Colour<P>("PageWykazOsobLiniaPrzerywanaColor", &P::PageWykazOsobLiniaPrzerywanaColor, 8421504),
        Colour<P>("PageWykazOsobPoleNumerPrzodkaColor", &P::PageWykazOsobPoleNumerPrzodkaColor, 16777215),
        Colour<P>("PageWykazOsobLiniaRozdzielajacaColor", &P::PageWykazOsobLiniaRozdzielajacaColor, 8421504),
        Choice<P>("PageWykazOsobPokoleniaInfoType", &P::PageWykazOsobPokoleniaInfoType, 1, 0, 1),
        // Group 19: the book tree and printing.
        Bool<P>("ProbantAddRodzenstwo", &P::ProbantAddRodzenstwo, false),
        Bool<P>("ProbanKsiegaMalzenska", &P::ProbanKsiegaMalzenska, false),
        Choice<P>("DanePrzodkowAddOneGeneration", &P::DanePrzodkowAddOneGeneration, 0, 0, 1),
        Bool<P>("DanePrzodkowWyrownajPokolenia", &P::DanePrzodkowWyrownajPokolenia, false),
        Choice<P>("DanePrzodkowMaxGeneration", &P::DanePrzodkowMaxGeneration, 0, 0, 10),
        Bool<P>("WydrukDwustronny", &P::WydrukDwustronny, false),
        Bool<P>("WydrukDwukartkowy", &P::WydrukDwukartkowy, false),
    };
    return items;
}

// A book's name becomes the name of its project and PDF files: no folder part, and not a
// name of dots alone, which would name a folder.
QString SafeBookName(const QString& name)
{
    // SafeFileName runs first; only a non-empty result made of dots alone is changed further.
    QString safe = SafeFileName(name);
    // Every character is then replaced: "..", two dots in two characters, becomes "__", while
    // "a.b" stays as it is.
    if (!safe.isEmpty() && safe.count(u'.') == safe.size())
        safe.fill(u'_');
    return safe;
}

// The page's width and height, then its left, right, top and bottom margins.
constexpr double P::*kPageGeometry[] = {&P::Szerokosc, &P::Wysokosc, &P::PageMarginLeft,
                                        &P::PageMarginRight, &P::PageMarginTop, &P::PageMarginBottom};
using PageGeometry = std::array<double, std::size(kPageGeometry)>;

// Copies the six members in kPageGeometry order, so the indices used by LeavesTextArea and by the
// restore after a load name the same members.
PageGeometry GeometryOf(const P& project)
{
    PageGeometry values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = project.*kPageGeometry[i];
    return values;
}

// True when the margins leave the smallest text area on the page, across and down.
bool LeavesTextArea(const PageGeometry& g)
{
    // The indices follow kPageGeometry: width minus the left and right margins, and height minus
    // the top and bottom margins. The defaults, 21 by 29.7 with margins of 2.5 left and 1.5 on
    // each other side, leave 17 across and 26.7 down. A width of 10 with side margins of 3 and 3
    // leaves 4, which is under the 5 cm minimum.
    return g[0] - g[2] - g[3] >= kMinTextAreaCm && g[1] - g[4] - g[5] >= kMinTextAreaCm;
}

QString Numbered(const char* key, int n, const char* suffix = "")
{
    // Builds the key of item n: "VXAtr" with 3 and "Dotyczy" gives "VXAtr3Dotyczy".
    return QString::fromLatin1(key) + QString::number(n) + QString::fromLatin1(suffix);
}

// Exchanges four lines for each attribute entry, numbered in the order of VXAtr.
void ExchangeAttributeEntries(GF_WachlarzProjekt& project, PP_Settings& store, bool load, const QString& section)
{
    // Only the entries the project has: a file cannot add or remove any.
    for (size_t i = 0; i < project.VXAtr.size(); ++i) {
        GF_VXAtr& entry = project.VXAtr[i];
        // Keys count from 1, while the vector counts from 0.
        const int n = static_cast<int>(i) + 1;
        // On a save, the four lines of an entry are appended one after another: VXAtrN,
        // VXAtrNDotyczy, VXAtrNEtykieta and VXAtrNNewLine.
        PP_Settings::ExchangeString(store, load, section, Numbered("VXAtr", n), entry.Nazwa);
        // Goes through a copy so that a loaded value outside 0..2 leaves Dotyczy as it was; on a
        // save the copy is written unchanged.
        int appliesTo = entry.Dotyczy;
        PP_Settings::ExchangeInt(store, load, section, Numbered("VXAtr", n, "Dotyczy"), appliesTo);
        if (appliesTo >= 0 && appliesTo <= 2)
            entry.Dotyczy = appliesTo;
        PP_Settings::ExchangeString(store, load, section, Numbered("VXAtr", n, "Etykieta"), entry.Etykieta);
        PP_Settings::ExchangeBool(store, load, section, Numbered("VXAtr", n, "NewLine"), entry.NewLine);
    }
}

void ExchangeTextPages(GF_WachlarzProjekt& project, PP_Settings& store, bool load, const QString& section)
{
    // The keys of text page n, both counted from 1.
    const auto nameKey = [](int n) { return Numbered("PageDodatkoweStronyPlikiNameItem_", n); };
    const auto fileKey = [](int n) { return Numbered("PageDodatkoweStronyPlikiFilesItem_", n); };
    // A save writes a name line and a file line for each of the PageDodatkoweStronyPlikiNum pages.
    if (!load) {
        for (int n = 1; n <= project.PageDodatkoweStronyPlikiNum; ++n) {
            // value() gives an empty text past the end of a list, so a count larger than the lists
            // writes empty pairs instead of failing.
            QString name = project.DodatkoweStronyNames.value(n - 1);
            QString file = project.DodatkoweStronyFiles.value(n - 1);
            PP_Settings::ExchangeString(store, false, section, nameKey(n), name);
            PP_Settings::ExchangeString(store, false, section, fileKey(n), file);
        }
        return;
    }
    // On a load, PageDodatkoweStronyPlikiNum already holds the file's count, because its row comes
    // earlier in BookItems. The count used is the last page that has a key, bounded by that number
    // and by the number of lines in the file. A negative count gives 0.
    const int count = LastItemInFile(store, section, project.PageDodatkoweStronyPlikiNum,
                                     [&](int n) { return QStringList{nameKey(n), fileKey(n)}; });
    // The lists are rebuilt from the file alone, so pages past the count are dropped.
    project.DodatkoweStronyNames.clear();
    project.DodatkoweStronyFiles.clear();
    for (int n = 1; n <= count; ++n) {
        // Fresh empty texts for each page: with keys only for pages 1 and 3, page 2 gets an empty
        // name and an empty file.
        QString name;
        QString file;
        PP_Settings::ExchangeString(store, true, section, nameKey(n), name);
        PP_Settings::ExchangeString(store, true, section, fileKey(n), file);
        project.DodatkoweStronyNames.append(name);
        project.DodatkoweStronyFiles.append(file);
    }
    // The count follows the pages read, so after a load it always equals the length of the lists:
    // a file that says 4 but has keys only for pages 1 and 2 ends with 2.
    project.PageDodatkoweStronyPlikiNum = count;
}

} // namespace

// Returns what the file exchange returns. With withIdentity false, the identity rows are skipped
// in both directions, which keeps them out of the default settings file.
bool ExchangeBookSettings(GF_WachlarzProjekt& project, bool load, const QString& path, bool withIdentity)
{
    // In the ZQ edition, a load first gives the project the full ZQ defaults, so each key the file
    // lacks takes its default instead of its previous value; a save writes the current values as
    // they are.
    if (IsEditionZQ()) {
        if (load)
            GF_WachlarzProjekt::SetDefaultsZQ(project, true);
        return ExchangeBookSettingsZQ(project, load, path, withIdentity);
    }
    // project.Settings is cleared and reused as the store, so after the call it holds the file's
    // lines, and its LastError tells why a load or save failed.
    return ExchangeSettingsFile(project.Settings, load, path, [&](PP_Settings& store) {
        // Taken before the exchange, so that a load whose geometry leaves no text area can be
        // undone as a whole.
        const PageGeometry before = GeometryOf(project);
        // Runs before the Project rows, so whatever it appends on a save comes before them.
        ExchangeBackgroundSettings(project.Tlo, store, load);
        const QString section = QStringLiteral("Project");
        // On a load each row reads only its own key, so the order matters only where one step
        // relies on another's result, as the text pages rely on their count row.
        for (const BookItem& item : BookItems()) {
            if (const Row* row = std::get_if<Row>(&item)) {
                // In both directions, a skipped identity row keeps its member's value and writes
                // no line.
                if (row->Identity && !withIdentity)
                    continue;
                // A missing line, a number outside the row's bounds or a font size outside 4..96
                // pt leaves the member as it was.
                ExchangeSetting(store, load, section, *row, project);
            } else if (std::get<Repeated>(item) == Repeated::AttributeEntries) {
                ExchangeAttributeEntries(project, store, load, section);
            } else {
                ExchangeTextPages(project, store, load, section);
            }
        }
        // Also runs after a failed load, since the exchange still runs on an empty store. It runs
        // only with identity, because only then can the file have changed these members.
        if (load && withIdentity) {
            project.KsiegaFileName = SafeBookName(project.KsiegaFileName);
            // An older file has none: the identity made at the reset goes into it at its next save.
            const QString identity = ProjectIdentityText(project.ProjektID);
            // A UUID in any accepted form is stored in the one form, and an empty or unreadable
            // value is replaced by a new identity.
            project.ProjektID = identity.isEmpty() ? NewProjectIdentity() : identity;
        }
        // A page whose margins leave no room for text keeps the size and margins it had.
        if (load && !LeavesTextArea(GeometryOf(project))) {
            // All six members return to their values from before the load, even those the file
            // left valid. If a width of 10 with side margins of 3 and 3 is loaded, the old width
            // and all four old margins come back together.
            for (size_t i = 0; i < before.size(); ++i)
                project.*kPageGeometry[i] = before[i];
        }
    });
}

// Resets the background to book defaults, then each row by its reset rule. resetIdentity is the
// fullness of the reset, so FullOnly rows such as the book name, the proband and ProjektID change
// only when it is true.
void ResetBookSettings(GF_WachlarzProjekt& project, bool resetIdentity)
{
    project.Tlo.SetBookDefaults();
    for (const BookItem& item : BookItems()) {
        // The repeated groups have no defaults and are skipped, so the attribute entries and the
        // text page lists stay as they are. PageDodatkoweStronyPlikiNum is an ordinary row and is
        // reset to its default of 0.
        if (const Row* row = std::get_if<Row>(&item))
            ResetSetting(*row, project, resetIdentity);
    }
}
