#include "renderer/IntroductionText.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookContext.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PhraseKit.h"
#include "renderer/RichText.h"
#include "renderer/StatisticsTable.h"
#include "renderer/UnionTexts.h"

#include <QRegularExpression>

#include <limits>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kParagraph = QStringLiteral("\r\n\r\n");

// A person's name as the introduction writes it.
std::function<QString(const VX_Osoba&)> NameOf(const GF_WachlarzDraw& draw)
{
    return [&draw](const VX_Osoba& person) { return BookName(draw, person); };
}

QString NameAndLife(GF_WachlarzDraw& draw, const VX_Osoba& person)
{
    return BookName(draw, person) + LifeSentence(draw, person, QStringLiteral(" "), QStringLiteral("."));
}

// The project's plain-text switch on for the lifetime of the object.
class PlainTextScope {
public:
    explicit PlainTextScope(GF_WachlarzDraw& draw) : m_project(draw.Projekt)
    {
        if (m_project)
            m_project->IntroductionFlag = true;
    }
    ~PlainTextScope()
    {
        if (m_project)
            m_project->IntroductionFlag = false;
    }
    PlainTextScope(const PlainTextScope&) = delete;
    PlainTextScope& operator=(const PlainTextScope&) = delete;

private:
    GF_WachlarzProjekt* m_project;
};

// The markup of the sentence builders removed, numbers of cross-references with it, and the
// data in it as it was written.
QString CleanUp(QString text)
{
    static const QRegularExpression superscript(QStringLiteral("<sup>[^<]*</sup>"));
    text.remove(superscript);
    for (const char* tag : {"<b>", "</b>", "<hr>"})
        text.remove(QLatin1String(tag));
    text.replace(QLatin1String(". ."), QLatin1String("."));
    return UnescapeRichText(OneFullStop(text));
}

QString CoverageOpening(int generations)
{
    return kParagraph + LangText("LABEL_OPIS_KSIEGA_OBEJMUJE") + u' ' + GenerationsWord(generations) + u' ' +
           LangText("LABEL_SPOJNIK_I") + kNoBreakSpace + LangText("LABEL_OPIS_ZAWIERA_INFO") + u' ';
}

QString OpeningOfSeveral(int k)
{
    if (PolishCountForm(k) == CountForm::Few)
        return LangFormat(QStringLiteral("LABEL_OPIS_PROBANTAMI_SA"), {qint64(k)});
    return LangFormat(QStringLiteral("LABEL_OPIS_PROBANTAMI_SA_WIECEJ_NIZ_4"), {qint64(k)});
}

QString ProbandsPart(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool several,
                     bool withUnions)
{
    if (!several) {
        QString text = LangText("LABEL_OPIS_PROBANTEM_JEST") + u' ' + BookName(draw, person) + u'.' + kParagraph +
                       NameAndLife(draw, person);
        if (withUnions)
            text += UnionsParagraph(draw, book, person, false, true, true);
        return text + kLineBreak;
    }
    const QList<int>& ids = draw.Projekt->ProbandAndSiblings;
    QString text = OpeningOfSeveral(static_cast<int>(ids.size())) + kLineBreak;
    for (int i = 0; i < ids.size(); ++i) {
        const VX_Osoba* proband = book.Base.FindPerson(ids.at(i));
        if (!proband)
            continue;
        text += kLineBreak + QString::number(i + 1) + QStringLiteral(") ") + BookName(draw, *proband) + kLineBreak +
                NameAndLife(draw, *proband);
        if (withUnions)
            text += UnionsParagraph(draw, book, *proband, false, true, false);
        text += kLineBreak;
    }
    return text;
}

QString ParentsPart(GF_WachlarzDraw& draw, const QJ_Tree& tree, const VX_Osoba& person, bool several)
{
    const qint64 n = person.AncestorNumber;
    if (n <= 0 || n >= std::numeric_limits<qint64>::max() / 2)
        return QString();
    const VX_Osoba* father = tree.FindPerson(2 * n);
    const VX_Osoba* mother = tree.FindPerson(2 * n + 1);
    const QString hisHer = several ? LangText("LABEL_ICH") : HisHerWord(person);
    const QString words = ParentsWords(hisHer, father, mother, NameOf(draw));
    if (words.isEmpty())
        return QString();
    QString text = kLineBreak + words + u'.';
    if (father && father->Id != -1)
        text += kLineBreak + LangText("LABEL_OPIS_OJCIEC") + QStringLiteral(": ") + NameAndLife(draw, *father);
    if (mother && mother->Id != -1)
        text += kLineBreak + LangText("LABEL_OPIS_MATKA") + QStringLiteral(": ") + NameAndLife(draw, *mother);
    return text;
}

QString DescribedWithWho(GF_WachlarzDraw& draw, const VX_Osoba& person)
{
    return BookName(draw, person) + LifeSentence(draw, person, QStringLiteral(", ") + WhoWord(person) + u' ', QStringLiteral("."));
}

QString DescendantsCoverage(const QJ_Tree& tree)
{
    const int d = tree.FoundDescendants;
    if (d <= 0)
        return kParagraph + LangText("LABEL_OPIS_BRAK_POTOMKOW");
    QString text = CoverageOpening(tree.HighestGeneration) + QString::number(d) + u' ' +
                   (d < 2 ? LangText("LABEL_OPIS_POTOMKACH_JEDEN") : LangText("LABEL_OPIS_POTOMKACH"));
    // One descendant needs no word on the sexes.
    const int w = tree.FoundWomen;
    const QString including = QStringLiteral(", ") + LangText("LABEL_SPOJNIK_W_TYM") + kNoBreakSpace;
    if (d > 1 && w == 0)
        text += QStringLiteral(", ") + LangText("LABEL_POTOMKOW_PLCI_MESKIEJ_ALL");
    else if (d > 1 && w == 1)
        text += including + LangText("LABEL_POTOMKOW_PLCI_ZENSKIEJ_1");
    else if (d > 1)
        text += including + LangFormat(QStringLiteral("LABEL_POTOMKOW_PLCI_ZENSKIEJ_N"), {qint64(w), qint64(w) * 100 / d});
    return text + u'.';
}

QString FullestGenerationSentence(const QJ_Tree& tree)
{
    const int g = tree.FullestGeneration;
    if (g < 0 || g >= tree.PersonsPerGeneration.size())
        return QString();
    const int m = tree.PersonsPerGeneration.at(g);
    if (m <= 1)
        return QString();
    const QString key = PolishCountForm(m) == CountForm::Few ? QStringLiteral("LABEL_POTOMKOW_POKOLENIE_MAX_OSOBY")
                                                              : QStringLiteral("LABEL_POTOMKOW_POKOLENIE_MAX_OSOB");
    return kParagraph + LangFormat(key, {GenerationLabel(g, true), qint64(m)});
}

QString YoungestSentence(GF_WachlarzDraw& draw, const VX_Baza& base, const VX_Osoba& youngest)
{
    QString text = kParagraph + LangText("LABEL_OPIS_NAJMLODSZYM_POTOMKIEM_JEST") + u' ' + DescribedWithWho(draw, youngest);
    const VX_Osoba* father = youngest.FatherId != -1 ? base.FindPerson(youngest.FatherId) : nullptr;
    const VX_Osoba* mother = youngest.MotherId != -1 ? base.FindPerson(youngest.MotherId) : nullptr;
    const QString words = ParentsWords(HisHerWord(youngest), father, mother, NameOf(draw));
    return words.isEmpty() ? text : text + u' ' + words + u'.';
}

} // namespace

QString IntroductionText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba* person, bool severalProbands,
                         bool withUnions)
{
    if (!person || person->Id == -1 || !draw.Projekt)
        return QString();
    if (IsEditionXF())
        return DescendantsIntroText(draw, book, *person);
    const QJ_Tree& tree = book.Tree;
    const bool several = severalProbands && draw.Projekt->ProbandAndSiblings.size() > 1;
    QString text = ProbandsPart(draw, book, *person, several, withUnions) + ParentsPart(draw, tree, *person, several);
    // A proband alone is no count of ancestors and no oldest ancestor of his own.
    if (tree.FoundPersons > 0) {
        text += CoverageOpening(tree.HighestGeneration) + QString::number(tree.FoundPersons) + u' ' +
                (tree.FoundPersons == 1 ? LangText("LABEL_OPIS_PRZODKU_JEDEN") : LangText("LABEL_OPIS_PRZODKACH")) +
                u' ' + LangText("LABEL_SPOJNIK_Z") + u' ' + PossibleCountText(tree.PossibleAncestors) + u' ' +
                LangText("LABEL_OPIS_MOZLIWYCH_DO_ODNALEZIENIA");
    } else {
        text += kParagraph + LangText("LABEL_OPIS_BRAK_PRZODKOW");
    }
    if (tree.OldestPerson && tree.OldestPerson->Generation > 1)
        text += kParagraph + LangText("LABEL_OPIS_NAJSTARSZYM_PRZODKIEM_JEST") + u' ' + DescribedWithWho(draw, *tree.OldestPerson);
    text += kParagraph + LangText("LABEL_OPIS_ZAPROSZENIE_DO_CZYTANIA");
    return CleanUp(text);
}

QString DescendantsIntroText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person)
{
    if (!draw.Projekt)
        return QString();
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const VX_Rodzina* family = nullptr;
    const VX_Osoba* spouse = nullptr;
    if (project.ProbanKsiegaMalzenska && person.FamilyCount() > 0) {
        family = book.Base.FindFamily(project.ProbandUnionId);
        spouse = family ? book.Base.FindPerson(family->Spouse(person.Id)) : nullptr;
    }
    QString text;
    if (spouse) {
        text = LangText("LABEL_OPIS_PROBANTEM_XF_JEST_MULTI") + u' ' + BookName(draw, person) + u' ' +
               LangText("LABEL_SPOJNIK_I") + kNoBreakSpace + BookName(draw, *spouse) + u'.' + kParagraph +
               NameAndLife(draw, person) + kLineBreak + NameAndLife(draw, *spouse);
        const PlainTextScope plain(draw);
        text += kLineBreak + CoupleSentence(draw, book, person, *spouse, family);
    } else {
        text = LangText("LABEL_OPIS_PROBANTEM_XF_JEST") + u' ' + BookName(draw, person) + u'.' + kParagraph +
               NameAndLife(draw, person);
        const PlainTextScope plain(draw);
        const QString unions = UnionsParagraph(draw, book, person, false, false, false);
        if (!unions.isEmpty())
            text += kParagraph + unions;
    }
    const QJ_Tree& tree = book.Tree;
    text += DescendantsCoverage(tree) + FullestGenerationSentence(tree);
    if (tree.YoungestPerson && tree.YoungestPerson->Generation > 1)
        text += YoungestSentence(draw, book.Base, *tree.YoungestPerson);
    text += kParagraph + LangText("LABEL_OPIS_ZAPROSZENIE_DO_CZYTANIA");
    return CleanUp(text);
}
