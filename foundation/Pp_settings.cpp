#include "foundation/Pp_settings.h"

#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "platform/FileWrite.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString LineName(const QString& section, const QString& name)
{
    return section + u'_' + name.trimmed();
}

// Settings are UTF-16 lines "Section_Name=value". Random bytes or a file a text editor saved
// in another encoding decode to broken or foreign characters without one such line first:
// read as settings, they would pass for a file of defaults.
bool IsSettingsText(const QString& text, const QStringList& lines)
{
    if (!text.isValidUtf16())
        return false;
    const auto first = std::find_if(lines.begin(), lines.end(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    if (first == lines.end())
        return false;
    const qsizetype equals = first->indexOf(u'=');
    const QString name = first->left(equals);
    return equals > 0 && name.contains(u'_')
        && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

void PP_Settings::Clear()
{
    m_lines.clear();
    m_first.clear();
}

bool PP_Settings::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LastError = file.errorString();
        return false;
    }
    QByteArray bytes = file.readAll();
    qsizetype start = 0;
    if (bytes.startsWith("\xFF\xFE"))
        start = 2;
    // A file cut in the middle of a character loses only that character.
    const qsizetype units = (bytes.size() - start) / 2;
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + start), units);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!IsSettingsText(text, lines)) {
        LastError = LangText("MSG_USTAWIENIA_PLIK_NIECZYTELNY");
        return false;
    }
    m_lines = std::move(lines);
    Reindex();
    return true;
}

bool PP_Settings::SaveToFile(const QString& fileName)
{
    QString text;
    for (const QString& line : m_lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    LastError.clear();
    return WriteFileWhole(fileName, bytes, &LastError);
}

bool PP_Settings::KeyExists(const QString& section, const QString& name) const
{
    return m_first.contains(LineName(section, name).toLower());
}

void PP_Settings::Reindex()
{
    // Walk backwards so that the first line of a name is the one kept.
    m_first.clear();
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        const QString& line = m_lines[i];
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            m_first.insert(line.left(eq).toLower(), i);
    }
}

std::optional<QString> PP_Settings::Find(const QString& section, const QString& name) const
{
    const auto it = m_first.constFind(LineName(section, name).toLower());
    if (it == m_first.constEnd())
        return std::nullopt;
    const QString& line = m_lines[it.value()];
    return line.mid(line.indexOf(u'=') + 1);
}

void PP_Settings::Append(const QString& section, const QString& name, const QString& value)
{
    const QString lineName = LineName(section, name);
    m_lines.append(lineName + u'=' + value);
    const QString key = lineName.toLower();
    if (!m_first.contains(key))
        m_first.insert(key, m_lines.size() - 1);
}

QString PP_Settings::EncodeText(const QString& text)
{
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("#@#"));
    stored.replace(u'\r', QStringLiteral("#@#"));
    stored.replace(u'\n', QStringLiteral("#@#"));
    return stored;
}

QString PP_Settings::DecodeText(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("#@#"), QStringLiteral("\r\n"));
    return text;
}

QString PP_Settings::EncodeFloat(double value)
{
    // The shortest general form with 15 significant digits, exponent as "E-5".
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        exponent.remove(0, (negative || exponent.startsWith(u'+')) ? 1 : 0);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = text.left(e) + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(u'.', u'#');
    text.replace(u',', u'#');
    return text;
}

bool PP_Settings::DecodeFloat(const QString& stored, double& value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QString text = stored;
    text.replace(u'#', locale.decimalPoint());
    bool ok = false;
    const double v = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

void PP_Settings::ExchangeString(PP_Settings& store, bool read, const QString& section, const QString& name, QString& variable)
{
    if (!read) {
        // A line break would end the line early and let the rest stand as a setting of its own.
        QString line = variable;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        line.replace(u'\r', u' ');
        line.replace(u'\n', u' ');
        store.Append(section, name, line);
        return;
    }
    if (const std::optional<QString> value = store.Find(section, name))
        variable = *value;
}

void PP_Settings::ExchangeString(PP_Settings& store, bool read, const QString& section, const QString& name, const QString& def, QString& variable)
{
    if (read && !store.Find(section, name))
        variable = def;
    else
        ExchangeString(store, read, section, name, variable);
}

void PP_Settings::ExchangeText(PP_Settings& store, bool read, const QString& section, const QString& name, QString& variable)
{
    if (!read) {
        store.Append(section, name, EncodeText(variable));
        return;
    }
    if (const std::optional<QString> value = store.Find(section, name))
        variable = DecodeText(*value);
}

namespace {

// A present value replaces the variable: a number that does not convert whole gives the
// digits before the first stray character, without its sign. A number too large for the
// variable keeps it: its leading digits would be a different, plausible-looking value.
template <typename T>
void ReadInteger(const std::optional<QString>& value, T& variable)
{
    if (!value)
        return;
    const IntegerScan scan = ScanInteger(*value, sizeof(T) * 8);
    if (!scan.Overflow)
        variable = static_cast<T>(scan.Whole ? scan.Value : scan.Prefix);
}

} // namespace

void PP_Settings::ExchangeInt(PP_Settings& store, bool read, const QString& section, const QString& name, int& variable)
{
    if (!read)
        store.Append(section, name, QString::number(variable));
    else
        ReadInteger(store.Find(section, name), variable);
}

void PP_Settings::ExchangeInt(PP_Settings& store, bool read, const QString& section, const QString& name, int def, int& variable)
{
    if (read && !store.Find(section, name))
        variable = def;
    else
        ExchangeInt(store, read, section, name, variable);
}

void PP_Settings::ExchangeInt64(PP_Settings& store, bool read, const QString& section, const QString& name, qint64& variable)
{
    if (!read)
        store.Append(section, name, QString::number(variable));
    else
        ReadInteger(store.Find(section, name), variable);
}

void PP_Settings::ExchangeBool(PP_Settings& store, bool read, const QString& section, const QString& name, bool& variable)
{
    if (!read) {
        store.Append(section, name, variable ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    if (const std::optional<QString> value = store.Find(section, name))
        variable = *value == u"1";
}

void PP_Settings::ExchangeFloat(PP_Settings& store, bool read, const QString& section, const QString& name, double& variable)
{
    if (!read) {
        store.Append(section, name, EncodeFloat(variable));
        return;
    }
    if (const std::optional<QString> value = store.Find(section, name))
        DecodeFloat(*value, variable);
}
