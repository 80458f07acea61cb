#include "foundation/LangManager.h"

#include "foundation/TextFormat.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QLocale>

PP_LangManager* gLangManager = nullptr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

PP_LangManager::PP_LangManager()
    : LineBreakEscape(QStringLiteral("\\n"))
    , CurrentLanguage(QStringLiteral("PL"))
{
}

void PP_LangManager::Load(const QStringList& lines, const QString& language)
{
    m_text.Clear();
    m_text.ParseLines(lines);
    CurrentLanguage = language;
}

QString PP_LangManager::Unescape(const QString& raw) const
{
    QString text = Dequote(raw);
    text.replace(LineBreakEscape, kCrLf);
    return text;
}

QString PP_LangManager::GetText(const QString& key) const
{
    const QString* value = m_text.Value(key, CurrentLanguage);
    // A German or Spanish reader is better served by English than by Polish.
    if (!value && (CurrentLanguage == u"DE" || CurrentLanguage == u"ES"))
        value = m_text.Value(key, QStringLiteral("EN"));
    if (!value)
        value = m_text.Value(key, QStringLiteral("PL"));
    QString text = value ? Unescape(*value) : QString();
    // The mark of an unreviewed translation is for the translators' tools (GetTextIn): a text
    // that is shown, printed or made part of a path never carries it.
    if (text.startsWith(u'$'))
        text.remove(0, 1);
    return text;
}

QString PP_LangManager::Format(const QString& key, const QString& a, const QString& b) const
{
    return FormatChecked(GetText(key), {a, b});
}

QString PP_LangManager::Format(const QString& key, const QString& a, qint64 b) const
{
    return FormatChecked(GetText(key), {a, b});
}

QString PP_LangManager::Format(const QString& key, qint64 a, qint64 b) const
{
    return FormatChecked(GetText(key), {a, b});
}

QString PP_LangManager::Format(const QString& key, const QString& a) const
{
    return FormatChecked(GetText(key), {a});
}

QString PP_LangManager::Format(const QString& key, qint64 a) const
{
    return FormatChecked(GetText(key), {a});
}

QString PP_LangManager::GetTextIn(const QString& key, const QString& entry) const
{
    const QString* value = m_text.Value(key, entry);
    return value ? Unescape(*value) : QString();
}

void PP_LangManager::SetTextIn(const QString& key, const QString& entry, const QString& text)
{
    // A stored text is one line: every kind of line break becomes the escape.
    QString stored = text;
    stored.replace(kCrLf, LineBreakEscape);
    stored.replace(u'\r', LineBreakEscape);
    stored.replace(u'\n', LineBreakEscape);
    m_text.SetValue(key, entry, Quote(stored));
}

QString PP_LangManager::GetKeyType(const QString& key) const
{
    return GetTextIn(key, QStringLiteral("Type"));
}

bool PP_LangManager::IsUiKey(const QString& key) const
{
    return GetKeyType(key) == u"UI";
}

QString PP_LangManager::KeyGroup(const QString& key)
{
    const qsizetype underscore = key.indexOf(u'_');
    return underscore < 0 ? QString() : key.left(underscore);
}

bool PP_LangManager::IsReviewed(const QString& key) const
{
    const QString text = GetTextIn(key, CurrentLanguage);
    return !text.isEmpty() && !text.startsWith(u'$');
}

void PP_LangManager::SetReviewed(const QString& key, bool reviewed)
{
    const QString text = GetTextIn(key, CurrentLanguage);
    if (text.isEmpty())
        return;
    const bool marked = text.startsWith(u'$');
    if (reviewed && marked)
        SetTextIn(key, CurrentLanguage, text.mid(1));
    else if (!reviewed && !marked)
        SetTextIn(key, CurrentLanguage, u'$' + text);
}

bool PP_LangManager::WriteFile()
{
    LastError.clear();
    return WriteFileWhole(FileName, m_text.ToText().toUtf8(), &LastError);
}

bool PP_LangManager::SaveAs()
{
    if (!WriteFile())
        return false;
    Modified = true;
    return true;
}

void PP_LangManager::OpenAndMerge(const QString& fileName, const QStringList& lines, bool markUiDeleted)
{
    FileName = fileName;
    m_text.Clear();
    IniDocument::ParseOptions options;
    options.Comment = u'#';
    options.Value = [](const QString& value) { return Quote(Dequote(value)); };
    options.DuplicateSection = [this](const QString& section) {
        if (MessageSink)
            MessageSink(QStringLiteral("Sekcja: ") + section + QStringLiteral(" już jest słowniku. Popraw to!!!!!"));
    };
    m_text.ParseLines(lines, options);
    if (markUiDeleted) {
        for (const QString& key : m_text.SectionNames()) {
            if (IsUiKey(key))
                m_text.SetValue(key, QStringLiteral("Status"), Quote(QStringLiteral("delete")));
        }
    }
}

bool PP_LangManager::PurgeDeleted(bool purge)
{
    if (purge) {
        QStringList deleted;
        for (const QString& key : m_text.SectionNames()) {
            if (IsUiKey(key) && GetTextIn(key, QStringLiteral("Status")) == u"delete")
                deleted << key;
        }
        m_text.RemoveSections(deleted);
    }
    return WriteFile();
}

QString PP_LangManager::Dequote(const QString& value)
{
    if (value.size() < 2 || !value.startsWith(u'\'') || !value.endsWith(u'\''))
        return value;
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (value[i] != u'\'') {
            text += value[i];
            continue;
        }
        if (i + 1 < value.size() && value[i + 1] == u'\'' && i + 1 != value.size() - 1) {
            text += u'\'';
            ++i;
            continue;
        }
        break;
    }
    return text;
}

QString PP_LangManager::Quote(const QString& text)
{
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QStringList BuiltInLanguageLines()
{
    QStringList lines;
    const QDir dir(QStringLiteral(":/lang"));
    const QStringList parts = dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QString& part : parts) {
        QFile file(dir.filePath(part));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        lines += QString::fromUtf8(file.readAll()).split(u'\n');
    }
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString LangText(const char* key)
{
    return gLangManager ? gLangManager->GetText(QString::fromLatin1(key)) : QString();
}

QLocale LanguageLocale()
{
    const QString language = gLangManager ? gLangManager->CurrentLanguage : QString();
    if (language == QLatin1String("EN"))
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (language == QLatin1String("DE"))
        return QLocale(QLocale::German, QLocale::Germany);
    if (language == QLatin1String("ES"))
        return QLocale(QLocale::Spanish, QLocale::Spain);
    return QLocale(QLocale::Polish, QLocale::Poland);
}
