#include "foundation/PlacePhraseDictionary.h"

#include "platform/FileWrite.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>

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
    Invalidate();
    return true;
}

int PlacePhraseDictionary::IndexOfName(const QString& name) const
{
    if (!m_indexValid) {
        m_nameIndex.clear();
        // Walked backwards so that the first line of a place, in sorted order, wins.
        for (int i = static_cast<int>(m_lines.size()) - 1; i >= 0; --i) {
            const QString name = NameOf(m_lines[i]);
            if (!name.isEmpty())
                m_nameIndex.insert(name.toCaseFolded(), i);
        }
        m_indexValid = true;
    }
    return m_nameIndex.value(name.toCaseFolded(), -1);
}

QString PlacePhraseDictionary::Value(const QString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueOf(m_lines[i]);
}

void PlacePhraseDictionary::Clear()
{
    m_lines.clear();
    m_foldedLines.clear();
    Invalidate();
}
