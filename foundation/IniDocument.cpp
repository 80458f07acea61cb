#include "foundation/IniDocument.h"

#include <QSet>

namespace {

// Sections with more entries than this index them.
constexpr size_t kShortSection = 16;

QString Key(const QString& name)
{
    return name.toLower();
}

// Case folding is what a case-insensitive comparison compares.
QString EntryKey(const QString& name)
{
    return name.toCaseFolded();
}

// The position of the entry in the section, -1 when there is none.
qsizetype EntryPosition(const IniDocument::Section& section, const QString& name)
{
    if (section.EntryIndex.isEmpty()) {
        for (size_t i = 0; i < section.Entries.size(); ++i) {
            if (section.Entries[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<qsizetype>(i);
        }
        return -1;
    }
    return section.EntryIndex.value(EntryKey(name), -1);
}

void AddEntry(IniDocument::Section& section, const QString& name, const QString& value)
{
    section.Entries.push_back({name, value});
    if (section.Entries.size() <= kShortSection)
        return;
    // The names are distinct: SetValue replaces an entry rather than adding a second one.
    if (section.EntryIndex.isEmpty()) {
        for (size_t i = 0; i < section.Entries.size(); ++i)
            section.EntryIndex.insert(EntryKey(section.Entries[i].Name), static_cast<qsizetype>(i));
    } else {
        section.EntryIndex.insert(EntryKey(name), static_cast<qsizetype>(section.Entries.size() - 1));
    }
}

} // namespace

void IniDocument::Clear()
{
    m_sections.clear();
    m_index.clear();
}

void IniDocument::ParseLines(const QStringList& lines, const ParseOptions& options)
{
    QString current;
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(options.Comment))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            current = (close > 0 ? line.mid(1, close - 1) : line.mid(1)).trimmed();
            inSection = true;
            if (!AddSection(current) && options.DuplicateSection)
                options.DuplicateSection(current);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSection || eq <= 0)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        SetValue(current, line.left(eq).trimmed(), options.Value ? options.Value(value) : value);
    }
}

void IniDocument::ParseLines(const QStringList& lines)
{
    ParseLines(lines, ParseOptions());
}

bool IniDocument::HasSection(const QString& section) const
{
    return m_index.contains(Key(section));
}

const QString* IniDocument::Value(const QString& section, const QString& name) const
{
    const Section* s = Find(section);
    if (!s)
        return nullptr;
    const qsizetype at = EntryPosition(*s, name);
    return at < 0 ? nullptr : &s->Entries[static_cast<size_t>(at)].Value;
}

void IniDocument::SetValue(const QString& section, const QString& name, const QString& value)
{
    AddSection(section);
    Section* s = Find(section);
    const qsizetype at = EntryPosition(*s, name);
    if (at < 0)
        AddEntry(*s, name, value);
    else
        s->Entries[static_cast<size_t>(at)].Value = value;
}

bool IniDocument::AddSection(const QString& section)
{
    const QString key = Key(section);
    if (m_index.contains(key))
        return false;
    m_index.insert(key, static_cast<qsizetype>(m_sections.size()));
    m_sections.push_back({section, {}, {}});
    return true;
}

void IniDocument::RemoveSections(const QStringList& sections)
{
    // One pass and one reindex, however many go: a purge can remove thousands of keys.
    QSet<QString> doomed;
    for (const QString& section : sections)
        doomed.insert(Key(section));
    std::erase_if(m_sections, [&](const Section& s) { return doomed.contains(Key(s.Name)); });
    Reindex();
}

QStringList IniDocument::SectionNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_sections.size()));
    for (const Section& s : m_sections)
        names.append(s.Name);
    return names;
}

QString IniDocument::ToText() const
{
    QString text;
    for (const Section& s : m_sections) {
        text += QStringLiteral("[") + s.Name + QStringLiteral("]\n");
        for (const Entry& e : s.Entries)
            text += e.Name + u'=' + e.Value + u'\n';
        text += u'\n';
    }
    return text;
}

IniDocument::Section* IniDocument::Find(const QString& section)
{
    const auto it = m_index.constFind(Key(section));
    return it == m_index.constEnd() ? nullptr : &m_sections[static_cast<size_t>(it.value())];
}

const IniDocument::Section* IniDocument::Find(const QString& section) const
{
    const auto it = m_index.constFind(Key(section));
    return it == m_index.constEnd() ? nullptr : &m_sections[static_cast<size_t>(it.value())];
}

void IniDocument::Reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_sections.size(); ++i)
        m_index.insert(Key(m_sections[i].Name), static_cast<qsizetype>(i));
}
