/*
 * Saves and loads the poster settings of edition ZQ in the book's settings file format, and resets
 * them to the poster defaults. A static row table gives each poster key with its member, its
 * default, its bounds and its reset rule. ExchangeBookSettingsZQ walks that table in order in
 * section Project, after the background section, and then writes or reads the chart's persons in
 * section Data. Identity rows, the file name and the persons themselves move only when
 * withIdentity is set, while the person count is exchanged every time. ResetPosterSettings runs
 * the same table through ResetSetting.
 */
#include "foundation/ProjectSettingsPoster.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingRow.h"

#include <QDate>

#include <vector>

namespace {

using P = GF_WachlarzProjekt;
using Row = SettingRow<P>;

// Builds the table once, on the first call, and returns the same vector after that. Its order is
// the order of the keys in the file and the order in which resets are applied.
const std::vector<Row>& PosterRows()
{
    using namespace settingrows;
    // Reset rule given to the rows whose member a reset leaves as it is: PokazDaneZw,
    // ProbanKsiegaMalzenska and chart colours 5, 10 and 15.
    constexpr auto Kept = ResetRule::Kept;
    // Reset rule for rows that only a full reset (full set to true in ResetPosterSettings)
    // changes, such as the footer alignment, the four frame sizes and most identity rows.
    constexpr auto Full = ResetRule::FullOnly;
    // Choice rows give a default, a lowest value and a highest value, so MaxFontSize starts at 12
    // and accepts 6 to 20. Chart colour keys count from 1 while ChartColour counts from 0, so
    // PageSchematGraficznyKolory_1 holds ChartColour{0}.
    static const std::vector<Row> rows = {
        Choice<P>("PokazNazwiskoForma", &P::PokazNazwiskoForma, 3, 0, 3),
        Bool<P>("PokazUrMiejsce", &P::PokazUrMiejsce, true),
        Bool<P>("PokazZgMiejsce", &P::PokazZgMiejsce, true),
        Bool<P>("PokazUrTylkoRok", &P::PokazUrTylkoRok, false),
        Bool<P>("PokazZgTylkoRok", &P::PokazZgTylkoRok, false),
        Bool<P>("PokazZwMiejsce", &P::PokazZwMiejsce, false),
        Bool<P>("PokazZwTylkoRok", &P::PokazZwTylkoRok, false),
        Bool<P>("PokazDaneZw", &P::PokazDaneZw, {}).WithReset(Kept),
        Bool<P>("SkipEmptyFrames", &P::SkipEmptyFrames, false),
        Choice<P>("MaxFontSize", &P::MaxFontSize, 12, 6, 20),  // every size the settings window takes
        Bool<P>("AddOneGeneration", &P::AddOneGeneration, false),
        Bool<P>("UrZgOneLine", &P::UrZgOneLine, false),
        Bool<P>("ProbanKsiegaMalzenska", &P::ProbanKsiegaMalzenska, {}).AsIdentity(Kept),
        Bool<P>("ProbantAddRodzenstwo", &P::ProbantAddRodzenstwo, false).AsIdentity(Full),
        Bool<P>("PageSchematGraficznyShowIndexGenealogiczny", &P::PageSchematGraficznyShowIndexGenealogiczny, true),
        Text<P>("HeaderText", &P::HeaderText, ComputedText([] { return LangText("LABEL_ATR_TYTUL"); })).AsIdentity(Full),
        Font<P>("HeaderFont", &P::HeaderFont, u"Segoe Print, 24pt"),
        Colour<P>("HeaderFontColor", &P::HeaderFontColor, 0),
        Length<P>("HeaderTop", &P::HeaderTop, 0.0),
        // Its default follows family mode: SetHeaderText.
        Text<P>("Header2Text", &P::Header2Text, {}).AsIdentity(Full),
        Font<P>("Header2Font", &P::Header2Font, u"Segoe Print, 20pt"),
        Colour<P>("Header2FontColor", &P::Header2FontColor, 0),
        Length<P>("Header2Top", &P::Header2Top, 0.0),
        MultiLine<P>("Footer1Text", &P::Footer1Text, ComputedText([] {
            // The footer default is the label, a space, then the current year padded with zeros to
            // four digits; a year of 987 would give "0987".
            return LangText("LABEL_FOOTER") + u' ' + QString::number(QDate::currentDate().year()).rightJustified(4, u'0');
        })).AsIdentity(Full),
        Font<P>("FooterFont", &P::FooterFont, u"Tahoma, 20pt"),
        Colour<P>("FooterFontColor", &P::FooterFontColor, 0),
        Length<P>("FooterTop", &P::FooterTop, 0.0),
        Length<P>("FooterWidth", &P::FooterWidth, 10.0),
        Choice<P>("FooterAlign", &P::Footer1Align, 1, 0, 2).WithReset(Full),
        Size<P>("FrameInW", &P::FrameInW, 84.1).WithReset(Full),
        Size<P>("FrameInH", &P::FrameInH, 59.4).WithReset(Full),
        Size<P>("FrameOutW", &P::FrameOutW, 84.1).WithReset(Full),
        Size<P>("FrameOutH", &P::FrameOutH, 59.4).WithReset(Full),
        Choice<P>("PageTitleIMGType", &P::PageTitleIMGType, 1, 0, 8),
        Length<P>("PageTitleIMGHeight", &P::PageTitleIMGHeight, 3.0),
        Length<P>("PageTitleIMGSpaceY", &P::PageTitleIMGSpaceY, 1.0),
        Text<P>("cPageSchematGraficznyFontName", &P::cPageSchematGraficznyFontName, u"Segoe Print"),
        Colour<P>("PageSchematGraficznyKolory_1", ChartColour{0}, 14671871),
        Colour<P>("PageSchematGraficznyKolory_2", ChartColour{1}, 16777215),
        Colour<P>("PageSchematGraficznyKolory_3", ChartColour{2}, 255),
        Colour<P>("PageSchematGraficznyKolory_4", ChartColour{3}, 0),
        Colour<P>("PageSchematGraficznyKolory_5", ChartColour{4}, {}).WithReset(Kept),
        Colour<P>("PageSchematGraficznyKolory_6", ChartColour{5}, 16048844),
        Colour<P>("PageSchematGraficznyKolory_7", ChartColour{6}, 16777215),
        Colour<P>("PageSchematGraficznyKolory_8", ChartColour{7}, 6176019),
        Colour<P>("PageSchematGraficznyKolory_9", ChartColour{8}, 0),
        Colour<P>("PageSchematGraficznyKolory_10", ChartColour{9}, {}).WithReset(Kept),
        Colour<P>("PageSchematGraficznyKolory_11", ChartColour{10}, 14811135),
        Colour<P>("PageSchematGraficznyKolory_12", ChartColour{11}, 16777215),
        Colour<P>("PageSchematGraficznyKolory_13", ChartColour{12}, 9145227),
        Colour<P>("PageSchematGraficznyKolory_14", ChartColour{13}, 0),
        Colour<P>("PageSchematGraficznyKolory_15", ChartColour{14}, {}).WithReset(Kept),
        Colour<P>("PageSchematGraficznyKolorLinii", &P::PageSchematGraficznyKolorLinii, 8421504),
        Choice<P>("PageSchematGraficznyStylLinii", &P::PageSchematGraficznyStylLinii, 0, 0, 1),
        Colour<P>("PageSchematGraficznyKolorLiniiZwiazekProbanat", &P::PageSchematGraficznyKolorLiniiZwiazekProbanat, 64),
        Colour<P>("PageSchematGraficznyKolorIndex", &P::PageSchematGraficznyKolorIndex, 64),
        Colour<P>("PageSchematGraficznyKolorIndexLinia", &P::PageSchematGraficznyKolorIndexLinia, 64),
        Colour<P>("PageSchematGraficznyKolorLabels", &P::PageSchematGraficznyKolorLabels, 8421504),
        Choice<P>("PageSchematGraficznyKFillStyle", &P::PageSchematGraficznyKFillStyle, 0, 0, 1),
        Choice<P>("PageSchematGraficznyMFillStyle", &P::PageSchematGraficznyMFillStyle, 0, 0, 1),
        Choice<P>("PageSchematGraficznyOFillStyle", &P::PageSchematGraficznyOFillStyle, 0, 0, 1),
        Choice<P>("PageSchematGraficznyKFillStyleTransparentLevel", &P::PageSchematGraficznyKFillStyleTransparentLevel, 50, 0, 100),
        Choice<P>("PageSchematGraficznyMFillStyleTransparentLevel", &P::PageSchematGraficznyMFillStyleTransparentLevel, 50, 0, 100),
        Choice<P>("PageSchematGraficznyOFillStyleTransparentLevel", &P::PageSchematGraficznyOFillStyleTransparentLevel, 50, 0, 100),
        Choice<P>("PageSchematGraficznyZdjecia", &P::PageSchematGraficznyZdjecia, 1, 0, 2),
        Choice<P>("PageSchematGraficznyZdjeciaType", &P::PageSchematGraficznyZdjeciaType, 1, 0, 2)
            .ReadingOlder("PageSchematGraficznyZdjeciaPokazAvatarPlci"),
    };
    return rows;
}

// Builds a per-person key by adding an underscore and the person's 1-based number, so ("Imie", 3)
// gives "Imie_3".
QString PersonKey(const char* key, int n)
{
    return QString::fromLatin1(key) + u'_' + QString::number(n);
}

// The fifteen keys of one person, in file order.
constexpr const char* kPersonKeys[] = {"Numer", "Type", "Plec", "Imie", "Nazwisko", "Rodowe", "UrData", "UrMsc",
                                       "cZgData", "ZgMsc", "Zg", "ZwData", "ZwMsc", "Zdjecie", "Opis"};

// Replaces every line break with the marker #$#$# so that a multi-line note fits in one stored
// value.
QString EncodeNote(const QString& note)
{
    QString stored = note;
    // CRLF is replaced first so that it becomes one marker and not two. Because a load turns every
    // marker back into CRLF, a lone CR or LF comes back as CRLF: "a\nb" is read back as "a\r\nb".
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("#$#$#"));
    stored.replace(u'\r', QStringLiteral("#$#$#"));
    stored.replace(u'\n', QStringLiteral("#$#$#"));
    return stored;
}

// Moves a date as text. The current value is formatted first so that a save writes it, and on load
// the string the store hands back is parsed into the date.
void ExchangeDate(PP_Settings& store, bool load, const QString& section, const QString& key, VXData& date)
{
    QString stored = date.FormatStored();
    PP_Settings::ExchangeString(store, load, section, key, stored);
    if (load)
        date.ParseStored(stored);
}

// Exchanges one person's fields under keys that end in n, in the same order as kPersonKeys. The
// photo and the note pass through local strings, because the person keeps them in forms that
// differ from the stored one.
void ExchangePerson(PP_Settings& store, bool load, const QString& section, int n, ZQ_Osoba& person)
{
    PP_Settings::ExchangeInt64(store, load, section, PersonKey("Numer", n), person.Numer);
    PP_Settings::ExchangeInt(store, load, section, PersonKey("Type", n), person.Type);
    PP_Settings::ExchangeInt(store, load, section, PersonKey("Plec", n), person.Plec);
    PP_Settings::ExchangeString(store, load, section, PersonKey("Imie", n), person.Imie);
    PP_Settings::ExchangeString(store, load, section, PersonKey("Nazwisko", n), person.Nazwisko);
    PP_Settings::ExchangeString(store, load, section, PersonKey("Rodowe", n), person.Rodowe);
    ExchangeDate(store, load, section, PersonKey("UrData", n), person.UrData);
    PP_Settings::ExchangeString(store, load, section, PersonKey("UrMsc", n), person.UrMsc);
    ExchangeDate(store, load, section, PersonKey("cZgData", n), person.ZgData);
    PP_Settings::ExchangeString(store, load, section, PersonKey("ZgMsc", n), person.ZgMsc);
    PP_Settings::ExchangeBool(store, load, section, PersonKey("Zg", n), person.Zg);
    ExchangeDate(store, load, section, PersonKey("ZwData", n), person.ZwData);
    PP_Settings::ExchangeString(store, load, section, PersonKey("ZwMsc", n), person.ZwMsc);
    // Only the first photo and the first note go into the file.
    QString photo = person.Zdjecia.value(0);
    PP_Settings::ExchangeString(store, load, section, PersonKey("Zdjecie", n), photo);
    QString note = EncodeNote(person.GetNote());
    PP_Settings::ExchangeString(store, load, section, PersonKey("Opis", n), note);
    // Only an ancestor met again has the number of its first placing.
    if (load || person.FirstPlacing != -1)
        PP_Settings::ExchangeInt64(store, load, section, PersonKey("Powtorzenie", n), person.FirstPlacing);
    // The photo and note strings hold the file's values only after the exchanges above. They are
    // therefore copied into the person here, with the marker turned back into CRLF before SetNote.
    if (load) {
        person.AddPhoto(photo);
        note.replace(QStringLiteral("#$#$#"), QStringLiteral("\r\n"));
        person.SetNote(note);
    }
}

// Count is exchanged even without identity, but persons are not, so a load without identity reads
// Count and adds nobody.
void ExchangePersons(GF_WachlarzProjekt& project, PP_Settings& store, bool load, bool withIdentity)
{
    const QString section = QStringLiteral("Data");
    int count = project.Persons.Count();
    PP_Settings::ExchangeInt(store, load, section, QStringLiteral("Count"), count);
    if (!withIdentity)
        return;
    if (!load) {
        // File numbering starts at 1 while the list is indexed from 0, so person n is At(n - 1).
        for (int n = 1; n <= project.Persons.Count(); ++n)
            ExchangePerson(store, false, section, n, project.Persons.At(n - 1));
        return;
    }
    // Up to the last person with a key of its own: a forged Count cannot make empty persons.
    const int inFile = LastItemInFile(store, section, count, [](int n) {
        // The keys checked are the fifteen in kPersonKeys; Powtorzenie is not among them.
        QStringList keys;
        for (const char* key : kPersonKeys)
            keys.append(PersonKey(key, n));
        return keys;
    });
    // Each person is read into a new ZQ_Osoba and appended, so any persons already in the list
    // stay ahead of the loaded ones.
    for (int n = 1; n <= inFile; ++n) {
        ZQ_Osoba person;
        ExchangePerson(store, true, section, n, person);
        project.Persons.Add(person);
    }
}

} // namespace

// The whole exchange runs inside ExchangeSettingsFile, which handles the file at path and supplies
// the return value. The order inside is background, then project rows, then persons, the same for
// save and load.
bool ExchangeBookSettingsZQ(GF_WachlarzProjekt& project, bool load, const QString& path, bool withIdentity)
{
    return ExchangeSettingsFile(project.Settings, load, path, [&](PP_Settings& store) {
        ExchangeBackgroundSettings(project.Tlo, store, load);
        // With identity, both save and load set KsiegaFileName to path, so the project keeps the
        // file it last used.
        if (withIdentity)
            project.KsiegaFileName = path;
        const QString section = QStringLiteral("Project");
        for (const Row& row : PosterRows()) {
            // Identity rows are skipped on save and on load alike. A file written without identity
            // therefore lacks those keys, and a load without identity leaves those members
            // unchanged.
            if (row.Identity && !withIdentity)
                continue;
            ExchangeSetting(store, load, section, row, project);
        }
        ExchangePersons(project, store, load, withIdentity);
    });
}

// Hands each row to ResetSetting together with full, in table order, so the row's reset rule
// decides whether its member gets its default.
void ResetPosterSettings(GF_WachlarzProjekt& project, bool full)
{
    for (const Row& row : PosterRows())
        ResetSetting(row, project, full);
}
