/*
 * Turns a setting's default into text, runs the load or save of a settings file around an exchange
 * routine, and finds how many numbered items a loaded file holds.
 */
#include "foundation/ProjectSettingRow.h"

#include "foundation/LangManager.h"

#include <QFileInfo>

#include <algorithm>

QString DefaultText(const SettingDefault& def)
{
    if (const auto* text = std::get_if<const char16_t*>(&def))
        return QString::fromUtf16(*text);
    // Called on each use, so the text reflects the language and globals at the time of the reset.
    if (const auto* computed = std::get_if<ComputedText>(&def))
        return (*computed)();
    if (const auto* font = std::get_if<FontDefault>(&def)) {
        const QString base = QString::fromUtf16(font->Base);
        switch (font->Style) {
        case FontStyle::Bold:
            return base + QStringLiteral(", ") + LangText("BOLD");
        case FontStyle::Italic:
            return base + QStringLiteral(", ") + LangText("ITALIC");
        case FontStyle::None:
            break;
        }
        return base;
    }
    return QString();
}

bool ExchangeSettingsFile(PP_Settings& store, bool load, const QString& path,
                          const std::function<void(PP_Settings&)>& exchange)
{
    // Cleared first, since a failed load leaves the lines as they were; exchange then finds
    // nothing and keeps every member.
    store.Clear();
    // For a save this stays true and goes unused; for a load it is false only when the file exists
    // but cannot be read.
    const bool read = !load || store.LoadFromFile(path) || !QFileInfo::exists(path);
    exchange(store);
    return load ? read : store.SaveToFile(path);
}

int LastItemInFile(const PP_Settings& store, const QString& section, int count,
                   const std::function<QStringList(int)>& keysOf)
{
    const qsizetype limit = std::min<qsizetype>(count, store.Lines().size());
    // Counts down, so the highest item with any key wins: with count 5 and keys only for items 1
    // and 3 the result is 3.
    for (int n = static_cast<int>(limit); n >= 1; --n) {
        for (const QString& key : keysOf(n)) {
            if (store.KeyExists(section, key))
                return n;
        }
    }
    return 0;
}
