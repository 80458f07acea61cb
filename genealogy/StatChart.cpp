#include "genealogy/StatChart.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Feminine and masculine surname endings, in the order they are tried.
constexpr std::array<std::pair<const char*, const char*>, 6> kEndings{{
    {"ska", "ski"}, {"SKA", "SKI"}, {"cka", "cki"}, {"CKA", "CKI"}, {"dzka", "dzki"}, {"DZKA", "DZKI"},
}};

} // namespace

void KR_StatWykres::Init(const QString& title, bool fold)
{
    Items.clear();
    m_positions.clear();
    Fold = fold;
    Title = title;
    LargestCount = 0;
    Total = 0;
}

void KR_StatWykres::Add(const QString& label, int n)
{
    const QString key = SurnameKey(label);
    Total += n;
    // Many distinct labels (first names, places) must not make adding quadratic.
    const auto found = m_positions.constFind(key);
    if (found != m_positions.constEnd()) {
        KR_StatWykresItem& item = Items[static_cast<size_t>(*found)];
        item.Count += n;
        LargestCount = std::max(LargestCount, item.Count);
        return;
    }
    m_positions.insert(key, static_cast<int>(Items.size()));
    Items.push_back(KR_StatWykresItem{n, key});
    LargestCount = std::max(LargestCount, n);
}

void KR_StatWykres::Reindex()
{
    m_positions.clear();
    for (size_t i = 0; i < Items.size(); ++i)
        m_positions.insert(Items[i].Label, static_cast<int>(i));
}

QString KR_StatWykres::SurnameKey(const QString& text) const
{
    return Fold ? FoldSurnameKey(text) : text;
}

QString KR_StatWykres::SurnameHeading(const QString& key) const
{
    return Fold ? FoldedSurnameHeading(key) : key;
}

QString FoldSurnameKey(const QString& surname)
{
    if (surname.size() <= 3)
        return surname;
    for (const auto& [feminine, masculine] : kEndings) {
        const QString ending = QString::fromLatin1(feminine);
        if (surname.endsWith(ending))
            return surname.chopped(ending.size()) + QString::fromLatin1(masculine);
    }
    return surname;
}

QString FoldedSurnameHeading(const QString& key)
{
    if (key.size() <= 3)
        return key;
    for (const auto& [feminine, masculine] : kEndings) {
        if (key.endsWith(QString::fromLatin1(masculine)))
            return key + QLatin1Char('/') + QString::fromLatin1(feminine);
    }
    return key;
}

const KR_StatWykresItem* KR_StatWykres::ItemAt(int index) const
{
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return &Items[static_cast<size_t>(index)];
}

QString KR_StatWykres::AllText() const
{
    QString text = Title;
    for (const KR_StatWykresItem& item : Items)
        text += item.Label;
    return text;
}

bool CompareChartItems(const KR_StatWykresItem& a, const KR_StatWykresItem& b)
{
    if (a.Count != b.Count)
        return a.Count > b.Count;
    return QString::localeAwareCompare(a.Label, b.Label) < 0;
}

void SortChartItems(KR_StatWykres& chart)
{
    std::stable_sort(chart.Items.begin(), chart.Items.end(), CompareChartItems);
    chart.Reindex();
}
