#pragma once

#include <QHash>
#include <QString>

#include <vector>

// Folding of Polish surnames so that a man's and a woman's form count together: with a text
// longer than three characters, a feminine ending ("ska", "cka", "dzka", also in capitals)
// becomes the masculine one; otherwise the text stays.
QString FoldSurnameKey(const QString& surname);
// The heading of a folded key: a masculine ending gets its feminine form after a slash
// ("Kowalski/ska"); keys of three characters or fewer stay.
QString FoldedSurnameHeading(const QString& key);

// One bar of a frequency chart: a label and how often it was met.
class KR_StatWykresItem {
public:
    QString CountText() const { return QString::number(Count); }

    int Count = 0;
    QString Label;   // the masculine form when the chart folds surnames
};

// One frequency chart of the statistics section (surnames, first names or birth places):
// distinct labels with their counts, folded to the masculine surname form when asked.
class KR_StatWykres {
public:
    // Removes every item and starts a chart of the title; fold folds feminine surnames.
    void Init(const QString& title, bool fold);
    // Adds n occurrences of the label (its surname key): to its item, or as a new item.
    void Add(const QString& label, int n);

    // With folding and a text longer than three characters, a feminine ending ("ska", "cka",
    // "dzka", also in capitals) becomes the masculine one; otherwise the text unchanged.
    QString SurnameKey(const QString& text) const;
    // With folding and a key longer than three characters, a masculine ending gets its
    // feminine form after a slash ("Kowalski/ska"); otherwise the key unchanged.
    QString SurnameHeading(const QString& key) const;

    int ItemCount() const { return static_cast<int>(Items.size()); }
    // Null for an index outside 0 .. ItemCount() - 1.
    const KR_StatWykresItem* ItemAt(int index) const;
    // The title followed by every item's label, with nothing between them.
    QString AllText() const;

    QString Title;
    int LargestCount = 0;
    int Total = 0;                           // every count added since Init
    std::vector<KR_StatWykresItem> Items;    // order of first addition until sorted
    bool Fold = false;

    // Rebuilds the label index after Items were reordered.
    void Reindex();

private:
    QHash<QString, int> m_positions;         // label -> position in Items
};

// True when a comes before b: the larger count first, equal counts by label in the
// locale's case-sensitive order.
bool CompareChartItems(const KR_StatWykresItem& a, const KR_StatWykresItem& b);
void SortChartItems(KR_StatWykres& chart);
