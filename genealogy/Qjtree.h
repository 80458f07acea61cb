#pragma once

#include "genealogy/SeededHash.h"
#include "genealogy/StatChart.h"
#include "genealogy/VxModel.h"

#include <QList>
#include <QString>

#include <deque>
#include <unordered_map>
#include <vector>

// One chart page of the ancestor charts: the person at its bottom (Root) and the range of
// ancestor numbers of its top generation.
struct QJ_Page {
    qint64 Root = 0;
    qint64 First = 0;
    qint64 Last = 0;
    bool Processed = false;          // working mark of QJ_Tree::BuildPages
};

// The persons of one book as numbered nodes (copies of database persons or placeholders),
// the cut of the ancestor charts into pages and the per-generation statistics. The builders
// (BookTreeBuilder.h, Descendants.h) fill it; the renderer only reads it.
//
// Look-ups go through hash indexes that answer the first node in placing order, as a scan
// would. A node's Id, AncestorNumber, SpouseEntry, SpouseUnion and DescendantNumber are its
// keys: change them only through the builders, never in a node already appended. Node pointers stay valid
// until the tree is reset; page pointers until the next page is appended or the pages are
// emptied.
class QJ_Tree {
public:
    // Generation g holds the ancestor numbers 2^(g-1) .. 2^g - 1, so 63 is the deepest
    // generation a signed 64-bit number can hold.
    static constexpr int MaxAncestorGeneration = 63;

    // Empties the nodes and sets the highest generation to 0 and the page depths to 3 and 4;
    // the pages and the statistics lists stay (the builder empties the pages itself), the
    // oldest and youngest person become null.
    void Reset();
    // Page depths by chart type: -1 (descendants book) 2 and 2, 1 gives 4 and 4, 2 gives
    // 3 and 4, any other 3 and 3; with siblings the first page gets 3 whatever the type.
    void SetPageGenerations(int chartType, bool siblings);
    int FirstPageGenerations() const { return m_firstPageGenerations; }
    int PageGenerations() const { return m_pageGenerations; }

    // Cuts the ancestor charts into pages: the first page when nodes 1 and 2 exist, then a
    // continuation page for every number k of a top generation whose nodes k and 2k exist,
    // level by level. A page whose numbers would not fit in 64 bits is not made.
    void BuildPages();
    void ClearPages() { m_pages.clear(); }
    static void PageInit(QJ_Page& page, qint64 root, qint64 first, qint64 last);
    void AddPage(const QJ_Page& page) { m_pages.push_back(page); }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Null for an index outside 0 .. PageCount() - 1.
    const QJ_Page* PageAt(int index) const;

    // Appends a copy of the person, writes its position into the copy's TreeIndex, raises the
    // highest generation to its generation and returns the position.
    int AddNode(const VX_Osoba& person);
    int PersonCount() const { return static_cast<int>(m_persons.size()); }
    // Null for an index outside 0 .. PersonCount() - 1.
    VX_Osoba* PersonAt(int index);
    const VX_Osoba* PersonAt(int index) const;

    // The first node with the ancestor number; null when none.
    VX_Osoba* FindPerson(qint64 number);
    const VX_Osoba* FindPerson(qint64 number) const;
    // The first node with the id that is not a spouse entry, else the first spouse entry with
    // it; null when none.
    VX_Osoba* FindPersonById(int id);
    const VX_Osoba* FindPersonById(int id) const;
    // The book entry of a person in a union: the first spouse entry of the id in that union,
    // else the first node with the id of either kind; null when none.
    const VX_Osoba* FindUnionEntry(int id, int unionId) const;
    // The first node that is not a spouse entry with the descendant number; null when none.
    VX_Osoba* FindPersonByNumberText(const QString& text);
    const VX_Osoba* FindPersonByNumberText(const QString& text) const;

    // Fills the generation summary from the per-generation lists (ComputePersonStatistics
    // fills those first); a list shorter than the highest generation counts as zeros.
    void ComputeGenerationStatistics();

    int HighestGeneration = 0;

    // Per-generation statistics, index = generation (entry 0 belongs to none). Years are
    // calendar years by today's reckoning (VXData::Year: -1770 is 1770 BC, never 0), 0 for none.
    QList<int> PersonsPerGeneration;
    QList<int> EarliestBirthYear;
    QList<int> LatestBirthYear;
    QList<int> EarliestDeathYear;
    QList<int> LatestDeathYear;
    QList<int> LifeSpanSum;
    QList<int> ShortestLifeSpan;
    QList<int> LongestLifeSpan;
    QList<int> LifeSpanCount;
    QList<int> MenPerGeneration;     // every counted person who is not a woman
    QList<int> WomenPerGeneration;
    const VX_Osoba* OldestPerson = nullptr;
    const VX_Osoba* YoungestPerson = nullptr;

    // Statistics section: the per-person statistics and the frequency charts.
    // Refills the per-generation lists (highest generation + 1 entries each) and the oldest
    // and youngest person from the counted persons: nodes with an id, spouse entries and
    // descendants placed a second time left out, so that each person counts once.
    void ComputePersonStatistics();
    int ChartCount() const { return static_cast<int>(StatCharts.size()); }
    // Null for an index outside 0 .. ChartCount() - 1.
    const KR_StatWykres* ChartAt(int index) const;
    std::vector<KR_StatWykres> StatCharts;   // rebuilt by every statistics section

    // Generation summary over generations 2 .. highest.
    qint64 PossibleAncestors = 0;    // 2^G - 2, held at the 64-bit maximum beyond that
    int FoundPersons = 0;
    int FoundDescendants = 0;        // the same sum, read by the descendants book
    int FoundWomen = 0;
    int FoundMen = 0;
    int FullestGeneration = -1;      // generation 1 included; the lower one on equal counts

private:
    std::vector<QJ_Page> m_pages;
    std::deque<VX_Osoba> m_persons;   // appending moves no node
    int m_firstPageGenerations = 3;
    int m_pageGenerations = 4;

    // Each maps a key to the position of its first node.
    std::unordered_map<qint64, int, SeededHash> m_byNumber;
    std::unordered_map<int, int, SeededHash> m_byId;             // nodes that are not spouse entries
    std::unordered_map<int, int, SeededHash> m_spouseEntryById;
    std::unordered_map<qint64, int, SeededHash> m_spouseEntryByUnion; // id and union of spouse entries
    std::unordered_map<QString, int, SeededHash> m_byNumberText; // nodes that are not spouse entries
};

// Appends a node (QJ_Tree::AddNode); always true.
bool AddTreeNode(QJ_Tree& tree, const VX_Osoba& person);

// The book tree of the run: the program entry creates it beside gVXBaza and the project.
extern QJ_Tree* gBookTree;
