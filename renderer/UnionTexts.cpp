/*
 * Composes the book's narrative sentences about a person's unions, spouses, parents and children,
 * as rich text with bold names, superscript cross-reference numbers and optional rules, or as
 * plain text when the project's introduction flag is set. UnionsParagraph chooses SingleUnionText
 * or MultipleUnionsText. Each builds an opening with date and place, a spouse description with a
 * life sentence and a ParentsSentence, a ChildrenList, and an optional end and duration. Missing
 * parts leave doubled blanks and stops, which Tidy collapses afterwards. Cross-reference numbers
 * are descendant numbers in the XF edition and ancestor numbers otherwise, and all wording comes
 * from language keys.
 */
#include "renderer/UnionTexts.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Phrases.h"
#include "foundation/Unitdatatext.h"
#include "foundation/Utilfunction.h"
#include "genealogy/LifeLines.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookContext.h"
#include "renderer/CustomFields.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PhraseKit.h"
#include "renderer/RichText.h"

#include <array>
#include <limits>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Plain text drops markup and cross-references. A missing project counts as not plain.
bool PlainText(const GF_WachlarzDraw& draw)
{
    return draw.Projekt && draw.Projekt->IntroductionFlag;
}

// Each pair is replaced in one pass, in the order given. Three blanks replaced by one for two
// become two blanks, not one.
void Tidy(QString& text, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    for (const auto& [from, to] : pairs)
        text.replace(QLatin1String(from), QLatin1String(to));
}

// The English ordinal ending of n: "st", "nd", "rd" or "th" ("21st", "112th").
QString EnglishOrdinalEnding(int n)
{
    // 112 gives "th" because its last two digits are 12, 21 gives "st", and 102 gives "nd".
    const int lastTwo = n % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("th");
    switch (n % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

// An ordinal of one case family: the word for 1 to 4, the number form from 5 on. An English
// number form gets its ending as a second argument; other languages get an empty one, so a
// translator's second conversion never prints an English ending.
QString Ordinal(const std::array<const char*, 4>& words, const QString& numberKey, int n)
{
    // Only 1 to 4 use the word keys. Zero or a negative number goes to the number form.
    if (n >= 1 && n <= 4)
        return LangText(words.at(n - 1));
    const bool english = gLangManager && gLangManager->CurrentLanguage == QLatin1String("EN");
    return LangFormat(numberKey, {qint64(n), english ? EnglishOrdinalEnding(n) : QString()});
}

QString NominativeOrdinal(int n)
{
    return Ordinal({"LABEL_NUMER_1", "LABEL_NUMER_2", "LABEL_NUMER_3", "LABEL_NUMER_4"},
                   QStringLiteral("LABEL_NUMER_N"), n);
}

QString LocativeOrdinal(int n)
{
    return Ordinal({"LABEL_NUMER_W_1", "LABEL_NUMER_W_2", "LABEL_NUMER_W_3", "LABEL_NUMER_W_4"},
                   QStringLiteral("LABEL_NUMER_W_N"), n);
}

QString GenitiveOrdinal(int n)
{
    return Ordinal({"LABEL_NUMER_Z_1", "LABEL_NUMER_Z_2", "LABEL_NUMER_Z_3", "LABEL_NUMER_Z_4"},
                   QStringLiteral("LABEL_NUMER_Z_N"), n);
}

// A full stop, unless the text already ends with the one of an abbreviation ("1950 r.").
QString EndSentence(const QString& text)
{
    // Any trailing dot counts, so an abbreviation's stop is not doubled.
    return text.endsWith(u'.') ? text : text + u'.';
}

const VX_Osoba* Spouse(const VX_Baza& base, const VX_Rodzina& family, const VX_Osoba& person)
{
    // The result is null when the family has no spouse for this person or the spouse is not in the
    // base, and callers check for that.
    return base.FindPerson(family.Spouse(person.Id));
}

// The spouse's name, a cross-reference when the spouse has an entry in the book.
QString SpouseName(GF_WachlarzDraw& draw, const BookContext& book, const VX_Rodzina& family, const VX_Osoba& spouse)
{
    const QString name = BookName(draw, spouse);
    if (PlainText(draw))
        return name;
    const VX_Osoba* entry = book.Tree.FindUnionEntry(spouse.Id, family.Id);
    // With no entry for this union, or a spouse entry that has nothing to tell, the name is
    // printed bold without a number, so it never points to an empty entry.
    if (!entry || (entry->SpouseEntry && !SpouseEntryTells(draw, book, *entry)))
        return QStringLiteral("<b>") + name + QStringLiteral("</b>");
    const QString number = IsEditionXF() ? entry->DescendantNumber : QString::number(entry->AncestorNumber);
    return QStringLiteral("<b>") + name + QStringLiteral("<sup>") + number + QStringLiteral("</sup></b>");
}

// " małżonkiem w tym związku został Adam Nowak 5, który urodził się ... Jego rodzicami byli ...".
QString SpouseDescription(GF_WachlarzDraw& draw, const BookContext& book, const VX_Rodzina& family,
                          const VX_Osoba& spouse)
{
    // The parents are given in ancestor numbering only in the JW edition.
    return SpouseName(draw, book, family, spouse) +
           LifeSentence(draw, spouse, QStringLiteral(", ") + WhoWord(spouse) + u' ', QStringLiteral(".")) +
           ParentsSentence(draw, book, spouse, IsEditionJW());
}

QString UnionOpening(GF_WachlarzDraw& draw, const VX_Rodzina& family, const VX_Osoba& person, bool withOrdinal,
                     int n)
{
    // The date and place are trimmed and get one leading blank, and the whole opening then ends
    // with one full stop.
    return EndSentence(UnionOrdinalText(withOrdinal, n, person, family.UnionType == 1) +
                       UnionDatePlaceText(draw, family).trimmed().prepend(u' ') +
                       AgeClause(person.BirthDate, family.MarriageDate, false));
}

bool ShowsEnd(const GF_WachlarzDraw& draw, const VX_Rodzina& family)
{
    // An end is told only when the union has an end kind and the project asks for it.
    return family.EndOfUnion != 0 && draw.Projekt && draw.Projekt->PageDanePokazInfoORozwodach;
}

bool ShowsDuration(const GF_WachlarzDraw& draw)
{
    return draw.Projekt && draw.Projekt->PageDanePokazInfoCzasTrwaniaZwiazku;
}

bool ChildrenAsList(const GF_WachlarzDraw& draw)
{
    return draw.Projekt && draw.Projekt->PageSchematNarracyjnyPokazDzieciJakoLista;
}

QString ChildName(const GF_WachlarzDraw& draw, const QJ_Tree& tree, const VX_Osoba& child)
{
    // A child whose given name is not known is "N.N. Kowalski", as everywhere in the book.
    const QString name = EscapeRichText((child.BookGivenNames() + u' ' + child.Surname).trimmed());
    if (PlainText(draw))
        return name;
    const VX_Osoba* entry = tree.FindPersonById(child.Id);
    // XF always adds a number, from the tree entry or else from the child itself. The other
    // editions add one only when the child has a tree entry.
    if (IsEditionXF()) {
        const QString number = entry ? entry->DescendantNumber : child.DescendantNumber;
        return QStringLiteral("<b>") + name + QStringLiteral("<sup>") + number + QStringLiteral("</sup></b>");
    }
    if (!entry)
        return name;
    return QStringLiteral("<b>") + name + QStringLiteral("<sup>") + QString::number(entry->AncestorNumber) +
           QStringLiteral("</sup></b>");
}

QString LifeLineLabel(const QString& prefix)
{
    // A one-character prefix sits right before the date, and a longer one is followed by a blank.
    return prefix.size() == 1 ? prefix : prefix + u' ';
}

// A child's life line after the text, a blank between, its data escaped for the markup.
QString JoinEscaped(const QString& text, const QString& line)
{
    // Only the appended line is escaped here, since the text before it is already markup.
    if (line.isEmpty())
        return text;
    return text + (text.isEmpty() ? QString() : QStringLiteral(" ")) + EscapeRichText(line);
}

} // namespace

QString PersonNumberText(const VX_Osoba& person, bool ancestorMode)
{
    // Ancestor numbers are integers written out; descendant numbers are already text.
    return ancestorMode ? QString::number(person.AncestorNumber) : person.DescendantNumber;
}

QString ParentsWords(const QString& hisHer, const VX_Osoba* father, const VX_Osoba* mother,
                     const std::function<QString(const VX_Osoba&)>& name)
{
    // A parent with Id -1 counts as absent.
    if (father && father->Id == -1)
        father = nullptr;
    if (mother && mother->Id == -1)
        mother = nullptr;
    if (!father && !mother)
        return QString();
    if (!mother)
        return hisHer + u' ' + LangText("LABEL_OPIS_OJCEM") + u' ' + BeVerb(*father, false) + u' ' + name(*father);
    if (!father)
        return hisHer + u' ' + LangText("LABEL_OPIS_MATKA_SAMA") + u' ' + BeVerb(*mother, false) + u' ' + name(*mother);
    // %1 takes the verb phrase for both parents together. A no-break space keeps the conjunction
    // with the mother's name.
    const QString both = hisHer + u' ' + QStringLiteral("%1") + u' ' + name(*father) + u' ' + LangText("LABEL_SPOJNIK_I") +
                         kNoBreakSpace + name(*mother);
    if (father->IsDeceased() && mother->IsDeceased())
        return both.arg(LangText("LABEL_OPIS_RODZICAMI_BYLI"));
    if (!father->IsDeceased() && !mother->IsDeceased())
        return both.arg(LangText("LABEL_OPIS_RODZICAMI_SA"));
    // One parent dead and one living: each parent gets a clause with its own BeVerb, joined by the
    // formatted key with the lowercased possessive.
    return hisHer + u' ' + LangText("LABEL_OPIS_OJCEM") + u' ' + BeVerb(*father, false) + u' ' + name(*father) +
           QStringLiteral(", ") + LangFormat(QStringLiteral("LABEL_OPIS_A_MATKA"), {hisHer.toLower()}) + u' ' +
           BeVerb(*mother, false) + u' ' + name(*mother);
}

QString ParentsSentence(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool ancestorMode)
{
    const VX_Osoba* father = nullptr;
    const VX_Osoba* mother = nullptr;
    if (ancestorMode) {
        const qint64 n = person.AncestorNumber;
        // Father 2n and mother 2n+1, so n = 5 gives 10 and 11. The bound keeps 2n+1 from
        // overflowing qint64.
        if (n > 0 && n < std::numeric_limits<qint64>::max() / 2) {
            const QJ_Tree& tree = book.Tree;
            const auto placed = [&tree](const VX_Osoba* entry) {
                // A repeat placeholder is replaced by the person's first occurrence, so the
                // reference number is the one where the person is described.
                return entry && entry->RepeatMark ? tree.FindPerson(entry->FirstOccurrence) : entry;
            };
            father = placed(tree.FindPerson(2 * n));
            mother = placed(tree.FindPerson(2 * n + 1));
        }
    } else if (const VX_Rodzina* parents = book.Base.FindParentsFamily(person.Id)) {
        father = book.Base.FindPerson(parents->Husband);
        mother = book.Base.FindPerson(parents->Wife);
    }
    const auto reference = [&](const VX_Osoba& parent) {
        return QStringLiteral("<b>") + BookName(draw, parent) + QStringLiteral("<sup>") +
               PersonNumberText(parent, ancestorMode) + QStringLiteral("</sup></b>");
    };
    const QString words = ParentsWords(HisHerWord(person), father, mother, reference);
    // Without parents, nothing is appended. Otherwise the sentence gets a leading blank and a
    // closing stop.
    return words.isEmpty() ? QString() : u' ' + words + u'.';
}

QString RelatedPersonText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool withParents,
                          bool ancestorMode)
{
    QString text = QStringLiteral("<b>") + BookName(draw, person) + QStringLiteral("</b>") +
                   LifeSentence(draw, person, QStringLiteral(" "), QStringLiteral("."));
    if (withParents)
        text += ParentsSentence(draw, book, person, ancestorMode);
    // Collapses the stop doubled when the life sentence and its closing stop meet.
    Tidy(text, {{". .", "."}});
    return text;
}

QString UnionsParagraph(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool withName,
                        bool leadingBlank, bool trailingLineBreak)
{
    QString text;
    // A person with no families gets an empty text, and none of the adjustments below apply.
    if (person.FamilyCount() == 1)
        text = SingleUnionText(draw, book, person);
    else if (person.FamilyCount() > 1)
        text = MultipleUnionsText(draw, book, person);
    if (!text.isEmpty()) {
        if (withName) {
            // With the name in front, the text's first letter is lowered, and the blank and line
            // break options are ignored.
            text = BookName(draw, person) + u' ' + text.at(0).toLower() + text.mid(1);
        } else {
            if (leadingBlank)
                text.prepend(u' ');
            if (trailingLineBreak)
                text += kLineBreak;
        }
    }
    Tidy(text, {{"  ", " "}});
    return text;
}

QString UnionOrdinalText(bool withOrdinal, int n, const VX_Osoba& person, bool marriage)
{
    const bool woman = person.IsFemale();
    // Without an ordinal, the key is chosen only by sex and by whether the union is a marriage.
    if (!withOrdinal) {
        if (marriage)
            return woman ? LangText("LABEL_ZWIAZEK_MAL_ZAWARLA") : LangText("LABEL_ZWIAZEK_MAL_ZAWARL");
        return woman ? LangText("LABEL_ZWIAZEK_ZAWARLA") : LangText("LABEL_ZWIAZEK_ZAWARL");
    }
    const QString ordinal = NominativeOrdinal(n);
    QString text;
    if (marriage)
        text = LangFormat(woman ? QStringLiteral("LABEL_ZWIAZEK_MAL_ZAWARLA_NR") : QStringLiteral("LABEL_ZWIAZEK_MAL_ZAWARL_NR"),
                          {ordinal});
    else
        text = LangFormat(woman ? QStringLiteral("LABEL_ZWIAZEK_ZAWARLA_NR") : QStringLiteral("LABEL_ZWIAZEK_ZAWARL_NR"),
                          {ordinal});
    return UpperFirst(text);
}

QString UnionEndText(GF_WachlarzDraw& draw, const VX_Rodzina& family, bool withOrdinal, int n)
{
    QString text;
    if (withOrdinal) {
        // The noun is lowercased so it can follow the ordinal inside the sentence.
        const QString noun = (family.UnionType == 1 ? LangText("LABEL_ZWIAZEK_MAL") : LangText("LABEL_ZWIAZEK")).toLower();
        const QString subject = NominativeOrdinal(n) + u' ' + noun;
        // EndOfUnion 1 to 3 selects the key; any other value gives no sentence at all.
        switch (family.EndOfUnion) {
        case 1: text = LangFormat(QStringLiteral("LABEL_ZWIAZEK_MULTI_KONIEC_UNIEWAZNIENIE"), {subject}); break;
        case 2: text = LangFormat(QStringLiteral("LABEL_ZWIAZEK_MULTI_KONIEC_ROZWOD"), {subject}); break;
        case 3: text = LangFormat(QStringLiteral("LABEL_ZWIAZEK_MULTI_KONIEC_INNE"), {subject}); break;
        default: return QString();
        }
        text = UpperFirst(text);
    } else {
        switch (family.EndOfUnion) {
        case 1: text = LangText("LABEL_ZWIAZEK_KONIEC_UNIEWAZNIENIE"); break;
        case 2: text = LangText("LABEL_ZWIAZEK_KONIEC_ROZWOD"); break;
        case 3: text = LangText("LABEL_ZWIAZEK_KONIEC_INNE"); break;
        default: return QString();
        }
    }
    if (!family.EndDate.IsEmpty())
        text += u' ' + EscapeRichText(DatePhrase(family.EndDate, family.EndDate.HasQualifier()));
    return EndSentence(JoinWithSeparators(text, QStringLiteral(" "), QString(), PlaceText(draw, family.EndPlace)));
}

QString UnionDurationText(const VX_Rodzina& family, const VX_Osoba& person, const VX_Osoba* spouse)
{
    const auto lasted = [&family](int years, const VXData& end) {
        // When either date has a qualifier, a counted key is used, with a singular form for
        // exactly one year. Otherwise YearsText fills the plain key.
        if (years > 0 && (family.MarriageDate.HasQualifier() || end.HasQualifier())) {
            return u' ' + LangFormat(years == 1 ? QStringLiteral("LABEL_ZWIAZEK_TRWAL_OKOLO_ROK")
                                                : QStringLiteral("LABEL_ZWIAZEK_TRWAL_OKOLO_LAT"),
                                     {qint64(years)});
        }
        return u' ' + LangFormat(QStringLiteral("LABEL_ZWIAZEK_TRWAL"), {YearsText(years)});
    };
    if (family.EndOfUnion != 0) {
        // A negative span means the years could not be counted, and gives the unknown-duration
        // key.
        const int years = WholeYearsBetweenDates(family.MarriageDate, family.EndDate, true);
        return years < 0 ? u' ' + LangText("LABEL_ZWIAZEK_TRWAL_NIEZNANE") : lasted(years, family.EndDate);
    }
    // Until the earlier death of the two partners.
    int shortest = -1;
    const VXData* end = nullptr;
    // Without an end, the union runs to the earlier death. For example, the person dies 30 years
    // after the marriage and the spouse 12, so 12 is used with the spouse's death date. With
    // neither partner dead, nothing is said.
    for (const VX_Osoba* partner : {&person, spouse}) {
        if (!partner || !partner->IsDeceased())
            continue;
        const int years = WholeYearsBetweenDates(family.MarriageDate, partner->DeathDate, true);
        if (years >= 0 && (shortest < 0 || years < shortest)) {
            shortest = years;
            end = &partner->DeathDate;
        }
    }
    return end ? lasted(shortest, *end) : QString();
}

QString SingleUnionText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person)
{
    if (person.FamilyCount() == 0)
        return QString();
    const VX_Rodzina* family = book.Base.FindFamily(person.FamilyAt(0));
    if (!family)
        return QString();
    const bool marriage = family->UnionType == 1;
    const VX_Osoba* spouse = Spouse(book.Base, *family, person);
    // Without date or place there is no opening clause, just the one-union sentence with its stop.
    QString text = UnionHasDateOrPlace(*family) ? UnionOpening(draw, *family, person, false, 1)
                                                : OneUnionText(person) + u'.';
    if (spouse) {
        text += u' ' + HisHerWord(person) + u' ' + SpouseWord(*spouse, marriage) + u' ' +
                LangText("LABEL_W_TYM_ZWIAZKU") + u' ' + BecameVerb(*spouse) + u' ' +
                SpouseDescription(draw, book, *family, *spouse);
    }
    if (family->ChildCount() > 0) {
        text += u' ' + LangText("LABEL_Z_TEGO_ZWIAZKU_URODZILO_SIE") + ChildrenCountPhrase(*family, QStringLiteral(" ")) +
                u' ' + ChildrenList(draw, book, *family, true);
    }
    if (ShowsEnd(draw, *family)) {
        // In list mode a children list ends in a line break, so no blank goes before the end
        // sentence.
        if (!(family->ChildCount() > 0 && ChildrenAsList(draw)))
            text += u' ';
        text += UnionEndText(draw, *family, false, 1);
    }
    if (ShowsDuration(draw))
        text += UnionDurationText(*family, person, spouse);
    // The replacements join parts that ended with stops or were empty.
    Tidy(text, {{"  ", " "}, {". .", "."}, {". ,", ".,"}, {" :", ":"}});
    return text;
}

QString MultipleUnionsText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person)
{
    QString body;
    int told = 0;
    int children = 0;
    for (int f = 0; f < person.FamilyCount(); ++f) {
        const VX_Rodzina* family = book.Base.FindFamily(person.FamilyAt(f));
        if (!family)
            continue;
        // n counts only the families found, so a family missing from the base does not use up an
        // ordinal.
        const int n = told + 1;
        const bool marriage = family->UnionType == 1;
        const VX_Osoba* spouse = Spouse(book.Base, *family, person);
        children += family->ChildCount();
        QString part;
        // said marks whether the part has opened. The first piece to appear carries the ordinal in
        // its own case: the opening, the locative for the spouse, the genitive for the children,
        // or the end sentence.
        bool said = false;
        if (UnionHasDateOrPlace(*family)) {
            part += UnionOpening(draw, *family, person, true, n);
            said = true;
        }
        if (spouse) {
            const QString opening = said ? LangText("LABEL_W_TYM_ZWIAZKU_UPPER")
                                         : LangFormat(marriage ? QStringLiteral("LABEL_ZWIAZEK_ODMIANA_MAL")
                                                               : QStringLiteral("LABEL_ZWIAZEK_ODMIANA"),
                                                      {LocativeOrdinal(n)});
            part += u' ' + opening + u' ' + HisHerWord(person).toLower() + u' ' + SpouseWord(*spouse, marriage) + u' ' +
                    BecameVerb(*spouse) + u' ' + SpouseDescription(draw, book, *family, *spouse);
            said = true;
        }
        if (family->ChildCount() > 0) {
            const QString opening = said ? LangText("LABEL_Z_TEGO_ZWIAZKU_URODZILO_SIE")
                                         : LangFormat(marriage ? QStringLiteral("LABEL_ZWIAZEK_ODMIANA_MAL_GO")
                                                               : QStringLiteral("LABEL_ZWIAZEK_ODMIANA_GO"),
                                                      {GenitiveOrdinal(n)});
            part += u' ' + opening + ChildrenCountPhrase(*family, QStringLiteral(" ")) + u' ' +
                    ChildrenList(draw, book, *family, true);
            said = true;
        }
        if (ShowsEnd(draw, *family))
            part += (part.endsWith(u'\n') ? QString() : QStringLiteral(" ")) + UnionEndText(draw, *family, !said, n);
        if (ShowsDuration(draw))
            part += UnionDurationText(*family, person, spouse);
        while (part.startsWith(u' '))
            part.remove(0, 1);
        // After a children list the next union starts on the list's new line.
        body += (body.isEmpty() || body.endsWith(u'\n') || part.isEmpty() ? QString() : QStringLiteral(" ")) + part;
        ++told;
    }
    if (told == 0)
        return QString();
    // The summary counts every family of the person, including any skipped above as not found.
    const int count = person.FamilyCount();
    QString summary = TextBySexAndLife(person, LangText("LABEL_ZAWARL_K"), LangText("LABEL_ZAWARL_K"),
                                       LangText("LABEL_ZAWARL_M"), LangText("LABEL_ZAWARL_M")) + u' ';
    switch (count) {
    case 2: summary += LangText("LABEL_ZWIAZKI_2"); break;
    case 3: summary += LangText("LABEL_ZWIAZKI_3"); break;
    case 4: summary += LangText("LABEL_ZWIAZKI_4"); break;
    default:
        summary += PolishCountForm(count) == CountForm::Few ? LangFormat(QStringLiteral("LABEL_ZWIAZKI_N_2_4"), {qint64(count)})
                                                            : LangFormat(QStringLiteral("LABEL_ZWIAZKI_N"), {qint64(count)});
    }
    if (children > 0) {
        summary += QStringLiteral(", ") + OfWhichWord(count == 1) + u' ' + LangText("LABEL_ZWIAZKI_URODZILO_SIE") + u' ' +
                   ChildrenCountText(children, QString());
    }
    Tidy(body, {{"  ", " "}, {". .", "."}, {". ,", ".,"}, {" :", ":"}});
    // A children list at the end keeps its closing line break, as after a single union.
    while (body.endsWith(u' '))
        body.chop(1);
    return summary + QStringLiteral(". ") + body;
}

bool SpouseEntryTells(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& entry)
{
    // The entry tells something when its life sentence is more than the bare stop, or when it has
    // parents or custom fields.
    return LifeSentence(draw, entry, QStringLiteral(" "), QStringLiteral(".")) != QLatin1String(".") ||
           !ParentsSentence(draw, book, entry, IsEditionJW()).isEmpty() ||
           !CustomFieldsText(draw, book.Base, entry, true).isEmpty();
}

QString ChildrenList(GF_WachlarzDraw& draw, const BookContext& book, const VX_Rodzina& family, bool listRules)
{
    const bool list = ChildrenAsList(draw);
    const bool plain = PlainText(draw);
    // Rules appear only in list mode, in markup mode and when the caller asks for them.
    const bool ruled = list && !plain && listRules;
    QString text;
    if (!list)
        text = QStringLiteral(": ");
    else if (ruled)
        text = QStringLiteral(":<hr>") + kLineBreak;
    else
        text = u':' + kLineBreak;
    // The number follows the child's position in the family, so a child not found leaves its
    // number unused.
    for (int k = 1; k <= family.ChildCount(); ++k) {
        const VX_Osoba* child = book.Base.FindPerson(family.ChildAt(k - 1));
        if (!child)
            continue;
        if (k > 1)
            text += list ? kLineBreak : QStringLiteral(", ");
        if (list)
            text += (ruled ? QString() : QString(kNoBreakSpace)) + QString::number(k) + QStringLiteral(") ");
        text += ChildName(draw, book.Tree, *child);
        if (!plain)
            text = JoinEscaped(text, LifeLines(LifeLineLabel(gBirthPrefix), LifeLineLabel(gDeathPrefix), *child,
                                               QStringLiteral(" ")));
    }
    if (!list)
        return text + u'.';
    // A list always closes with a line break, preceded by a rule when ruled.
    return text + (ruled ? QStringLiteral("<hr>") + kLineBreak : kLineBreak);
}

QString CoupleSentence(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& a, const VX_Osoba& b,
                       const VX_Rodzina* family)
{
    if (!family)
        return QString();
    // The no-break space keeps the conjunction with the second name.
    const QString couple = BookName(draw, a) + u' ' + LangText("LABEL_SPOJNIK_I") + kNoBreakSpace + BookName(draw, b);
    return CoupleChildrenSentence(draw, book, *family, couple, QStringLiteral(" "), false, true);
}

QString CoupleChildrenSentence(GF_WachlarzDraw& draw, const BookContext& book, const VX_Rodzina& family,
                               const QString& text, const QString& separator, bool listRules, bool withList)
{
    // The separator is added only when there is a leading text.
    QString s = text.isEmpty() ? text : text + separator;
    s += (family.UnionType == 1 ? LangText("LABEL_ZAWARLI_ZWIAZEK_MAL") : LangText("LABEL_ZAWARLI_ZWIAZEK")) + u' ' +
         UnionDatePlaceText(draw, family);
    if (family.ChildCount() > 0) {
        s += QStringLiteral(", ") + LangText("LABEL_Z_KTOREGO") + u' ' + LangText("LABEL_ZWIAZKI_URODZILO_SIE") + u' ' +
             ChildrenCountText(family.ChildCount(), QString());
    }
    // With a list, the list closes the sentence. Without one, the text is trimmed and ended with a
    // stop.
    s = withList && family.ChildCount() > 0 ? s + u' ' + ChildrenList(draw, book, family, listRules)
                                            : EndSentence(s.trimmed());
    Tidy(s, {{" .", "."}, {"  ", " "}, {" ,", ","}, {" :", ":"}});
    return s;
}
