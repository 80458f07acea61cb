#include "foundation/ProjectSettingRow.h"

#include "foundation/LangManager.h"

QString DefaultText(const SettingDefault& def)
{
    if (const auto* text = std::get_if<const char16_t*>(&def))
        return QString::fromUtf16(*text);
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

namespace settingsdetail {

QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

} // namespace settingsdetail
