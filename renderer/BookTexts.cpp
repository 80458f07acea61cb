/*
 * Prepares the texts a book draws for its persons and fills its index. ComposeBookPersonTexts
 * walks the tree once and writes each person's name line and description, choosing the
 * descendants-scheme texts or the chart-frame texts by edition. It also gathers the characters the
 * fonts must hold. FillBookIndex walks the tree again and adds index entries while a scoped object
 * forces the index's date format. Both call draw.TellProgress for every person. They change the
 * persons and the index of the BookContext in place.
 */
#include "renderer/BookTexts.h"

#include "foundation/Globalneunit.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Unitdata.h"
#include "genealogy/LifeLines.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BlankPlaces.h"
#include "renderer/BookContext.h"
#include "renderer/ChartNumbers.h"
#include "renderer/DescendantsScheme.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/IndexTexts.h"
#include "renderer/KrIndeks.h"
#include "renderer/PersonsList.h"

namespace {

// Drops empty parts before joining, so no separator is doubled or left at an end: {"Jan Kowalski",
// ""} with ": " gives "Jan Kowalski".
QString JoinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

// The formatted name and the scheme life line, joined by ": ", or whichever of the two is not
// empty.
QString NamedLifeLines(const GF_WachlarzDraw& draw, const VX_Osoba& person)
{
    return JoinNonEmpty({person.FormatName(draw.NameMode), SchemeLifeLine(person)}, QStringLiteral(": "));
}

// The name line and description of the descendants scheme; the union lines are returned.
QStringList ComposeDescendantTexts(GF_WachlarzDraw& draw, const BookContext& book, int index, VX_Osoba& person)
{
    // The first node is drawn as a couple only when the project asks for a married-couple book and
    // the tree has a second node to pair with it.
    const QJ_Tree& tree = book.Tree;
    const bool couple = index == 0 && draw.Projekt->ProbanKsiegaMalzenska && tree.PersonCount() > 1;
    person.NameLine = person.FormatName(draw.NameMode);
    if (couple)
        person.NameLine += QStringLiteral(" & ") + tree.PersonAt(1)->FormatName(draw.NameMode);
    // The count of placed children is added to the name, as in "Jan Kowalski (3)".
    if (person.ChildrenPlaced > 0)
        person.NameLine += QStringLiteral(" (%1)").arg(person.ChildrenPlaced);
    const QString reference = FirstPlacingText(tree, person);
    // A couple gets both named life lines on two lines. Any other node gets the reference to its
    // first placing when it is a repeat, and otherwise its own life line.
    person.DescriptionText = couple ? NamedLifeLines(draw, person) + QStringLiteral("\r\n")
                                          + NamedLifeLines(draw, *tree.PersonAt(1))
                                    : reference.isEmpty() ? SchemeLifeLine(person) : reference;
    QStringList lines;
    DescendantLineText(draw, book, person, lines, couple);
    return lines;
}

// " [Jan, Maria]": the parents' given names; empty without parents' union or names.
QString ParentsSuffix(const VX_Baza& base, const VX_Osoba& person)
{
    // Without a parents' family the suffix is empty. A missing father or mother only leaves that
    // name out.
    const VX_Rodzina* family = base.FindParentsFamily(person.Id);
    if (!family)
        return {};
    const VX_Osoba* father = base.FindPerson(family->Husband);
    const VX_Osoba* mother = base.FindPerson(family->Wife);
    const QString names = JoinNonEmpty({father ? father->GivenNames : QString(), mother ? mother->GivenNames : QString()},
                                       QStringLiteral(", "));
    return names.isEmpty() ? QString() : QStringLiteral(" [") + names + u']';
}

// Puts the index's date display in force for a scope and the previous one back afterwards.
class IndexDateDisplay {
public:
    // The current settings are saved before being overwritten, and the destructor puts them back.
    // Copying is deleted so that they are restored only once.
    IndexDateDisplay() : m_symbols(gDateSymbolMode), m_code(gDateFormatCode), m_format(gDateFormat)
    {
        gDateSymbolMode = true;
        gDateFormatCode = 1;
        gDateFormat = QStringLiteral("dd-MM-yyyy");
    }
    ~IndexDateDisplay()
    {
        gDateSymbolMode = m_symbols;
        gDateFormatCode = m_code;
        gDateFormat = m_format;
    }
    IndexDateDisplay(const IndexDateDisplay&) = delete;
    IndexDateDisplay& operator=(const IndexDateDisplay&) = delete;

private:
    bool m_symbols;
    int m_code;
    QString m_format;
};

} // namespace

QString ExtraSubsetChars()
{
    // Fixed characters added to every font subset whatever the persons hold, the date qualifier
    // words of the settings included.
    return QString(QChar(0x02C2)) + u'<' + QChar(0x02C3) + u'>' + gWordAbout + gWordBefore + gWordAfter + gWordProbably
           + QStringLiteral("\"'<>~oddo");
}

QString FirstPlacingText(const QJ_Tree& tree, const VX_Osoba& person)
{
    // Only a repeated node with a valid index of its first placing gets a reference. A first
    // placing missing from the tree also gives an empty text.
    if (person.RepeatMark == 0 || person.FirstPlacing < 0)
        return QString();
    const VX_Osoba* first = tree.PersonAt(person.FirstPlacing);
    return first ? FormatChecked(LangText("LABEL_ZOB_NUMER"), {first->DescendantNumber}) : QString();
}

QString ChartDescriptionText(const BookContext& book, const VX_Osoba& person)
{
    // Entries the person has no text for come back empty and are dropped by JoinNonEmpty, so the
    // description has no blank lines.
    QStringList lines{BirthEntryLine(QStringLiteral("* "), person, EmptyBirth::SignAlone),
                      DeathEntryLine(QStringLiteral("+ "), person)};
    lines.append(MarriageLine(book.Base, &person));
    lines.append(DivorceLine(book.Project, book.Base, &person));
    return JoinNonEmpty(lines, QStringLiteral("\r\n"));
}

// Person texts are written into the tree's nodes, so they must be composed before the charts and
// schemes that draw them. The returned string lists the characters the book's fonts must cover.
QString ComposeBookPersonTexts(GF_WachlarzDraw& draw, const BookContext& book)
{
    QJ_Tree& tree = book.Tree;
    QString characters;
    // The edition decides which texts are written: descendants-scheme lines or ancestors-book
    // chart frames.
    const bool descendants = IsEditionXF();
    for (int i = 0; i < tree.PersonCount(); ++i) {
        draw.TellProgress();
        VX_Osoba* person = tree.PersonAt(i);
        if (!person)
            continue;
        if (descendants) {
            // The union lines of the scheme are added to the characters only; they are not stored
            // in the node here.
            characters += ComposeDescendantTexts(draw, book, i, *person).join(QString());
        } else {
            person->NameLine = person->FormatName(100);
            person->DescriptionText = ChartDescriptionText(book, *person);
        }
        // A node with id -1 keeps its name line but loses its description.
        if (person->Id == -1)
            person->DescriptionText.clear();
        // An omitted blank parent's place keeps no name, matching the empty frame the chart draws
        // for it.
        if (IsOmittedBlank(book.Project, *person))
            person->NameLine.clear();
        // The surname is added even when the name line was cleared, so its characters stay in the
        // subset.
        characters += person->NameLine + person->DescriptionText + person->Surname;
    }
    characters += ExtraSubsetChars();
    // Adds the marriage and divorce signs that chart descriptions start their lines with.
    characters += QString(QChar(0x00F8)) + u' ' + QChar(0x221E) + u' ';
    characters += GenerationCaption(kAllCaptionCharacters, -1);
    characters += LangText("LABEL_SKROT_UR") + LangText("LABEL_SKROT_ZM");
    characters += QStringLiteral("-~//zm ur *+()[{}]vV#.");
    characters += gBirthPrefix + gDeathPrefix;
    return characters;
}

void FillBookIndex(GF_WachlarzDraw& draw, const BookContext& book)
{
    const QJ_Tree& tree = book.Tree;
    KR_Indeks& index = book.Index;
    // The index is cleared first, so calling this again rebuilds it rather than adding duplicates.
    index.Clear();
    // Held for the whole loop, so every birth and death text is formatted in the index's date
    // style. The previous style returns when the function ends.
    const IndexDateDisplay dates;
    const bool withParents = book.Project.PageIndeksShowParentsName;
    const bool ancestorMode = IsEditionJW();
    for (int i = 0; i < tree.PersonCount(); ++i) {
        draw.TellProgress();
        const VX_Osoba* person = tree.PersonAt(i);
        // Skips empty slots, nodes without a database id, and repeated placings, so each person is
        // listed once.
        if (!person || person->Id == -1 || person->RepeatMark != 0)
            continue;
        const QString parents = withParents ? ParentsSuffix(book.Base, *person) : QString();
        const QString number = IndexKeyText(*person, ancestorMode);
        const QString birth = IndexBirthText(*person, gBirthPrefix);
        const QString death = IndexDeathText(*person, gDeathPrefix);
        const double birthKey = person->BirthDate.SortKey();
        // The comparison ignores case, so a maiden name equal to the surname, such as "NOWAK"
        // against "Nowak", adds no second entry.
        const bool maiden = !person->MaidenName.isEmpty()
                            && person->MaidenName.toUpper() != person->Surname.toUpper();
        QString display = person->GivenNames;
        if (maiden) {
            // The maiden-name entry shows the married surname in parentheses, for example "Anna
            // (Kowalska)" filed under "Nowak".
            index.AddEntry(person->MaidenName, person->GivenNames + QStringLiteral(" (") + person->Surname + u')' + parents,
                           person->Id, number, person->Generation, birth, death, birthKey);
            // The surname entry shows the given names followed by the maiden-name label and the
            // maiden name.
            display += u' ' + LangText("LABEL_Z_DOMU_PURE") + u' ' + person->MaidenName;
        }
        index.AddEntry(person->Surname, display + parents, person->Id, number, person->Generation, birth, death,
                       birthKey);
    }
    // Sorted once after all entries are in.
    index.Sort();
}
