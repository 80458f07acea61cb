#pragma once

#include "foundation/GfTlo.h"
#include "foundation/PlacePhraseDictionary.h"
#include "foundation/Pp_settings.h"
#include "foundation/Utilfunction.h"
#include "foundation/Zqosoba.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One data attribute quoted in the descriptions of the narrative.
struct GF_VXAtr {
    QString Etykieta;   // label put before the value
    QString Nazwa;      // attribute name
    int Dotyczy = 0;    // 0 all persons, 1 living, 2 deceased
    bool NewLine = false;
};

// The book or poster being edited or drawn. Every setting is a member named as its key in
// the project file; the tables of ProjectSettingsBook.cpp and ProjectSettingsPoster.cpp
// give each one's kind and default. The run has one, reached through gProjekt.
class GF_WachlarzProjekt {
public:
    GF_WachlarzProjekt() = default;
    GF_WachlarzProjekt(const GF_WachlarzProjekt&) = delete;
    GF_WachlarzProjekt& operator=(const GF_WachlarzProjekt&) = delete;

    // Resets to the running edition's defaults; resetIdentity also resets proband, data
    // file, name and kind of book (ProjectDefaults.cpp).
    static void SetDefaults(GF_WachlarzProjekt& project, bool resetIdentity);
    // The poster's defaults; full also resets its identity, page, frames, texts and persons.
    static void SetDefaultsZQ(GF_WachlarzProjekt& project, bool full);
    // The poster's second header line after family mode.
    static void SetHeaderText(GF_WachlarzProjekt& project);

    // The project's file: the one it was opened from or saved to, else the file of its name in
    // the projects folder, where it will be saved; empty while it has neither.
    QString FilePath() const;

    // Poster chart helpers.
    int MaxGenerations() const;
    int ChartGenerations() const;
    int NumberAt(int generation, bool left, int position) const;
    bool SkipEmptyFrame(int generation) const;
    bool SkipEmptyFramePoster(int generation) const;
    // A frame is drawn unless it may be skipped and no person of the poster stands in it.
    bool FrameShown(qint64 number, int type, int generation) const;
    int SexColor(int index, int sex) const;
    int SexTextColor(int sex) const;

    // Working values that no file stores.
    bool PosterPreviewFlag = false;   // set by the poster chart while it draws a preview
    bool PosterPrintVersion = false;  // set by the chart window while it writes a print order
    ZQ_Baza Persons;                  // the persons of the poster
    // One U+00A0 each: joins words that must not break apart.
    const QString NoBreakSpace{QChar(0x00A0)};
    const QString NoBreakSpace2{QChar(0x00A0)};
    bool FromCommandLine = false;     // the project was made from the command line
    QString TempFolderId;             // names the multimedia folder of a project not yet saved
    QString ProjectFile;              // the book's file: the one it was opened from or saved to
    ParsedFont CurrentFont;           // the font setting the renderer is about to use
    GF_Tlo Tlo;
    int ProbandUnionId = -1;          // the union family mode uses
    int ProbandSpouseId = -1;
    std::vector<GF_VXAtr> VXAtr;
    QStringList DodatkoweStronyNames; // names and files of the additional text pages
    QStringList DodatkoweStronyFiles;
    // Bar colours of the statistics charts, by position; the book tree takes them over.
    QList<int> TreeColors;
    QList<int> ProbandAndSiblings;    // person ids, filled by the tree builder
    PP_Settings Settings;
    PlacePhraseDictionary PlacePhrases; // declined place names of the narrative ("miejsca.txt")
    bool IntroductionFlag = false;    // union descriptions leave out their bold markup

    // Group 2: the book's identity.
    QString KsiegaFileName;
    int ProbantID = -1;
    QString ProbantText;
    QString ProbantOriginalTxt;
    QString VXGEDCOMFileName;
    QString GEDCOM_ID;
    int DanePrzodkowTypKsiegi = 0;
    QString DanePrzodkowPustaKsiegaProbant;
    int DanePrzodkowPustaKsiegaProbantPlec = -1;
    int DanePrzodkowPustaKsiegaGenerationNum = 7;
    // Names the project in the books it writes; new for every new project, kept by its file.
    QString ProjektID;

    // Group 3: page size and margins (centimetres).
    double Szerokosc = 0.0;
    double Wysokosc = 0.0;
    double PageMarginBottom = 0.0;
    double PageMarginLeft = 0.0;
    double PageMarginRight = 0.0;
    double PageMarginTop = 0.0;

    // Group 4: sections shown.
    bool ShowPageStronaGlowna = false;
    bool ShowPageWprowadzenie = false;
    bool ShowPageSchematGraficzny = false;
    bool ShowPageSchematNarracyjny = false;
    bool ShowPageStatystyka = false;
    bool ShowPageIndeks = false;
    bool ShowPageDodatkoweStrony = false;
    bool ShowPageWykazOsob = false;

    // Group 5: list of persons.
    QString PageWykazOsobTextyFont;
    int PageWykazOsobTextyFontColor = 0;
    int PageWykazOsobZdjeciaType = 0;
    bool PageWykazOsobZdjeciaTypeShowAvatar = false;
    bool PageWykazOsobShowFamilyPicture = false;
    int PageWykazOsobZdjeciaPokoleniaIndex = 0;

    // Group 6: footer and header.
    QString Footer1Text;
    int Footer1Align = 0;
    QString Footer2Text;
    int Footer2Align = 0;
    QString FooterFont;
    int FooterFontColor = 0;
    int FooterLineColor = 0;
    QString HeaderText;
    QString HeaderFont;
    int HeaderFontColor = 0;
    int HeaderAlign = 0;
    int HeaderLineColor = 0;
    int HeaderLineStyle = 0;
    bool HeaderAddSectionName = false;

    // Group 7: index of persons.
    QString PageIndeksTitle;
    QString PageIndeksFont;
    int PageIndeksFontColor = 0;
    double PageIndeksTitleSpaceY = 0.0;
    bool PageIndeksShowParentsName = false;
    bool PageIndeksShowNumeryStron = false;
    bool PageIndeksShowNumeryPrzodka = false;

    // Group 8: narrative scheme.
    QString PageSchematNarracyjnyTitle;
    QString PageSchematNarracyjnyTitleFont;
    int PageSchematNarracyjnyTitleFontColor = 0;
    double PageSchematNarracyjnyTitleSpaceY = 0.0;
    double PageSchematNarracyjnyPokoleniaSpaceY = 0.0;
    double PageSchematNarracyjnyPokazZdjeciaW = 0.0;
    double PageSchematNarracyjnyPokazZdjeciaH = 0.0;
    bool PageDanePokazInfoORozwodach = false;
    bool PageDanePokazInfoCzasTrwaniaZwiazku = false;
    int PageSchematNarracyjnyPokazZdjeciaInt = 0;
    bool PageSchematNarracyjnyPokazDzieciJakoLista = false;
    bool PageSchematNarracyjnyPokazWspolmalzonkow = true;
    bool PageSchematNarracyjnyPokazZdjeciaShowAvatar = false;
    bool PageSchematNarracyjnyPokazZdjeciaAlways = false;
    bool PageSchematNarracyjnyPokazZdjeciaPokazRamke = false;
    int PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok = 0;

    // Group 9: data attributes in the descriptions (entries in VXAtr).
    QString VXAtrSeperator;
    bool VXAtrDaneZKartyGrobu = false;
    QString VXAtrStartEnd;
    bool VXAtrNameBold = false;

    // Group 10: list of descendants.
    QString PageSchematListaPotomkowTitle;
    QString PageSchematListaPotomkowTitleFont;
    int PageSchematListaPotomkowTitleFontColor = 0;
    double PageSchematListaPotomkowTitleSpaceY = 0.0;
    QString PageSchematListaPotomkowNazImieFont;
    int PageSchematListaPotomkowImieFontColor = 0;
    QString PageSchematListaPotomkowOpisFont;
    int PageSchematListaPotomkowOpisFontColor = 0;
    int PageSchematListaPotomkowKolorLinii = 0;
    QString PageSchematListaPotomkowIndeksyFont;
    int PageSchematListaPotomkowIndeksyFontColor = 0;

    // Group 11: index entries.
    QString PageIndeksHeaderFont;
    int PageIndeksHeaderFontColor = 0;
    double PageIndeksHeaderSpaceY = 0.0;
    int PageIndeksHeaderAlign = 0;
    QString PageIndeksItemFont;
    int PageIndeksItemFontColor = 0;
    int PageIndeksItemLineColor = 0;
    int PageIndeksItemLineStyle = 0;

    // Group 12: additional pages (the text pages' names and files above).
    QString PageDodatkoweStronyTitle;
    double PageDodatkoweStronySpaceY = 0.0;
    QString PageDodatkoweStronyFont;
    int PageDodatkoweStronyFontColor = 0;
    int PageDodatkoweStronyNum = 0;
    int PageDodatkoweStronyPlikiNum = 0;
    QString PageDodatkoweStronyPlikiTxtFont;
    int PageDodatkoweStronyPlikiTxtColor = 0;

    // Group 13: title page.
    int PageTitleIMGType = 0;
    QString PageTitleIMGFile;
    double PageTitleIMGHeight = 0.0;
    double PageTitleIMGSpaceY = 0.0;
    QString PageTitleTitle;
    QString PageTitleSubtitle;
    double PageTitleTitleSpaceY = 0.0;
    double PageTitleSubtitleSpaceY = 0.0;
    QString PageTitleTitleFont;
    QString PageTitleSubtitleFont;
    int PageTitleTitleFontColor = 0;
    int PageTitleSubtitleFontColor = 0;
    QString PageTitleSentecja;
    QString PageTitleLinia1;
    QString PageTitleLinia2;
    QString PageTitleSentecjaFont;
    QString PageTitleLiniaFont;
    int PageTitleSentecjaFontColor = 0;
    int PageTitleLiniaFontColor = 0;
    double PageTitleSentecjaOdstepY = 0.0;
    double PageTitleSentecjaOdstepX = 0.0;
    double PageTitleSentecjaInterlinia = 0.0;

    // Group 14: statistics.
    QString PageStatystykaTitle;
    QString PageStatystykaTitleFont;
    int PageStatystykaTitleFontColor = 0;
    double PageStatystykaTitleSpaceY = 0.0;
    QString PageStatystykaTableHeaderFont;
    QString PageStatystykaTableRowFont;
    int PageStatystykaTableHeaderFontColor = 0;
    int PageStatystykaTableRowFontColor = 0;
    double PageStatystykaTableSpaceY = 0.0;
    int PageStatystykaWykresColorM = 0;
    int PageStatystykaWykresColorK = 0;
    int PageStatystykaWykresColorLinia = 0;
    bool ShowStat1 = false;
    bool ShowStat2 = false;
    bool ShowStat3 = false;
    bool ShowStat4 = false;
    bool ShowStat5 = false;
    QString PageStatystykaTitleWykresPlecKolo;
    QString PageStatystykaTitleWykresPlecTabela;
    QString PageStatystykaTitleWykresNazwiska;
    QString PageStatystykaTitleWykresImiona;
    QString PageStatystykaTitleWykresMscurodzenia;
    int PageStatystykaStatNumPerPage = 0;

    // Group 15: introduction.
    QString PageCoverTitle;
    QString PageCoverTitleFont;
    int PageCoverTitleFontColor = 0;
    double PageCoverTitleSpaceY = 0.0;
    QString PageCoverInfo;
    QString PageCoverInfoFont;
    int PageCoverInfoFontColor = 0;
    double PageCoverInfoSpaceY = 0.0;
    bool PageCoverInfoAuto = false;
    bool PageCoverInfoAddProbantsFamilies = false;

    // Group 16: narrative generations and descriptions.
    int PageSchematNarracyjnyPokoleniaInfoType = 0;
    int PageSchematNarracyjnyPokoleniaLiniaRozdzielajacaColor = 0;
    QString PageSchematNarracyjnyPokoleniaFont;
    int PageSchematNarracyjnyPokoleniaFontColor = 0;
    QString PageSchematNarracyjnyOpisFont;
    int PageSchematNarracyjnyOpisFontColor = 0;

    // Group 17: graphic scheme.
    int PageSchematGraficznyLiczbaPokolen = 0;
    int PageSchematGraficznyZdjecia = 0;
    bool PageSchematGraficznyZdjeciaPokazAvatarPlci = false;
    int PageSchematGraficznyUstawieniaLiniaKolor = 0;
    QString PageSchematGraficznyStronyFont;
    int PageSchematGraficznyStronyFontColor = 0;
    int PageSchematGraficznyStronyArrowColor = 0;
    int PageSchematGraficznyStronyArrowLineColor = 0;
    QString PageSchematGraficznyPokoleniaFont;
    int PageSchematGraficznyPokoleniaFontColor = 0;
    int PageSchematGraficznyPokoleniaFillColor = 0;
    int PageSchematGraficznyPokoleniaBorderColor = 0;
    QString PageSchematGraficznyFrameHeaderFont;
    int PageSchematGraficznyFrameHeaderFontColor = 0;
    QString PageSchematGraficznyFrameDescriptionFont;
    int PageSchematGraficznyFrameDescriptionFontColor = 0;
    // Three groups of five: women, men, the union box (the book stores the first ten).
    std::array<int, 15> PageSchematGraficznyKolory{};
    bool PageSchematGraficznyKoloryShowShadowM = false;
    bool PageSchematGraficznyKoloryShowShadowK = false;

    // Group 18: list of persons, generations.
    QString PageWykazOsobPokoleniaFont;
    int PageWykazOsobPokoleniaFontColor = 0;
    int PageWykazOsobLiniaPrzerywanaColor = 0;
    int PageWykazOsobPoleNumerPrzodkaColor = 0;
    int PageWykazOsobLiniaRozdzielajacaColor = 0;
    int PageWykazOsobPokoleniaInfoType = 0;

    // Group 19: the book tree and printing.
    bool ProbantAddRodzenstwo = false;
    bool ProbanKsiegaMalzenska = false;
    int DanePrzodkowAddOneGeneration = 0;
    bool DanePrzodkowWyrownajPokolenia = false;
    int DanePrzodkowMaxGeneration = 0;
    bool WydrukDwustronny = false;
    bool WydrukDwukartkowy = false;

    // Kept by no book file.
    double PageSchematListaPotomkowSpaceY = 0.0;

    // Poster settings.
    int PokazNazwiskoForma = 0;
    bool PokazUrMiejsce = false;
    bool PokazZgMiejsce = false;
    bool PokazUrTylkoRok = false;
    bool PokazZgTylkoRok = false;
    bool PokazZwMiejsce = false;
    bool PokazZwTylkoRok = false;
    bool PokazDaneZw = false;
    bool SkipEmptyFrames = false;
    int MaxFontSize = 0;
    bool AddOneGeneration = false;
    bool UrZgOneLine = false;
    bool PageSchematGraficznyShowIndexGenealogiczny = false;
    double HeaderTop = 0.0;
    QString Header2Text;
    QString Header2Font;
    int Header2FontColor = 0;
    double Header2Top = 0.0;
    double FooterTop = 0.0;
    double FooterWidth = 0.0;
    double FrameInW = 0.0;
    double FrameInH = 0.0;
    double FrameOutW = 0.0;
    double FrameOutH = 0.0;
    QString cPageSchematGraficznyFontName;
    int PageSchematGraficznyKolorLinii = 0;
    int PageSchematGraficznyStylLinii = 0;
    int PageSchematGraficznyKolorLiniiZwiazekProbanat = 0;
    int PageSchematGraficznyKolorIndex = 0;
    int PageSchematGraficznyKolorIndexLinia = 0;
    int PageSchematGraficznyKolorLabels = 0;
    int PageSchematGraficznyKFillStyle = 0;
    int PageSchematGraficznyMFillStyle = 0;
    int PageSchematGraficznyOFillStyle = 0;
    int PageSchematGraficznyKFillStyleTransparentLevel = 0;
    int PageSchematGraficznyMFillStyleTransparentLevel = 0;
    int PageSchematGraficznyOFillStyleTransparentLevel = 0;
    int PageSchematGraficznyZdjeciaType = 0;
};

// The project of the run: the program entry creates it and points gProjekt at it.
extern GF_WachlarzProjekt* gProjekt;

// Fills the project's CurrentFont from a font description text.
void ParseFontText(GF_WachlarzProjekt& project, const QString& fontText);
