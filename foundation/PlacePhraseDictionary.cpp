#include "foundation/PlacePhraseDictionary.h"

#include "platform/FileWrite.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <new>
#include <utility>

namespace {

QCollator LineOrder()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString DecodeLine(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder polish("windows-1250");
    if (polish.isValid()) {
        text = polish.decode(bytes);
        if (!polish.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

QString PlacePhraseDictionary::NameOf(const QString& line)
{
    const int eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq);
}

QString PlacePhraseDictionary::ValueOf(const QString& line)
{
    const int eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool PlacePhraseDictionary::Load(const QString& path)
{
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringList lines;
    for (QByteArray bytes : data.split('\n')) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = DecodeLine(bytes);
        if (!NameOf(line).isEmpty())
            lines << line;
    }
    const QCollator order = LineOrder();
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    for (const QString& line : lines) {
        const QString folded = line.toCaseFolded();
        if (m_foldedLines.contains(folded))
            continue;
        m_foldedLines.insert(folded);
        m_lines << line;
        IndexLine(line, order);
    }
    return true;
}

bool PlacePhraseDictionary::Save(const QString& path) const
{
    QByteArray data("\xEF\xBB\xBF");
    for (const QString& line : m_lines)
        data += line.toUtf8() + "\r\n";
    return WriteFileWhole(path, data);
}

bool PlacePhraseDictionary::Add(const QString& line)
{
    // The file holds one entry per line: a line break would split this one in two.
    if (line.contains(u'\r') || line.contains(u'\n'))
        return false;
    const QString folded = line.toCaseFolded();
    if (m_foldedLines.contains(folded))
        return false;
    const QCollator order = LineOrder();
    const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), line,
                                     [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    m_lines.insert(at, line);
    m_foldedLines.insert(folded);
    IndexLine(line, order);
    return true;
}

void PlacePhraseDictionary::IndexLine(const QString& line, const QCollator& order)
{
    const QString name = NameOf(line).toCaseFolded();
    if (name.isEmpty())
        return;
    // Equal lines keep their order (a new one goes after them): the earlier stays first.
    const auto first = m_firstLines.constFind(name);
    if (first == m_firstLines.cend() || order.compare(line, *first) < 0)
        m_firstLines.insert(name, line);
}

int PlacePhraseDictionary::IndexOfName(const QString& name) const
{
    const auto first = m_firstLines.constFind(name.toCaseFolded());
    return first == m_firstLines.cend() ? -1 : static_cast<int>(m_lines.indexOf(*first));
}

QString PlacePhraseDictionary::Value(const QString& name) const
{
    return ValueOf(m_firstLines.value(name.toCaseFolded()));
}

void PlacePhraseDictionary::SaveAddition(const QString& path, bool now)
{
    if (now || m_writesHeld == 0) {
        m_savePending.clear();
        Save(path);
    } else {
        m_savePending = path;
    }
}

void PlacePhraseDictionary::Clear()
{
    m_lines.clear();
    m_foldedLines.clear();
    m_firstLines.clear();
}

PlacePhraseWritesHeld::PlacePhraseWritesHeld(PlacePhraseDictionary& dictionary) : m_dictionary(dictionary)
{
    ++m_dictionary.m_writesHeld;
}

PlacePhraseWritesHeld::~PlacePhraseWritesHeld()
{
    if (--m_dictionary.m_writesHeld > 0 || m_dictionary.m_savePending.isEmpty())
        return;
    // Ends a book that may be stopping for want of memory: the places then stay in memory.
    try {
        m_dictionary.Save(std::exchange(m_dictionary.m_savePending, QString()));
    } catch (const std::bad_alloc&) {
    }
}
