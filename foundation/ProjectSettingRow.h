#pragma once

#include "foundation/Pp_settings.h"
#include "foundation/Utilfunction.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <variant>

// One setting of a project file, declared once: its key, kind, member and default drive
// the reset, the saving and the loading alike, so the three cannot drift apart.

enum class SettingKind { Text, MultiLine, Font, Int, Colour, Bool, Real };

// What a reset does with the member: always set it, set it only in a full reset (the
// identity of a book, the page and texts of a poster), or leave it as it is.
enum class ResetRule { Always, FullOnly, Kept };

enum class FontStyle { None, Bold, Italic };

// A font description followed by the current language's word for the style.
struct FontDefault {
    const char16_t* Base;
    FontStyle Style;
};

// A default computed when the reset runs (language texts, program globals).
using ComputedText = QString (*)();

// No default: the member keeps its value whatever the reset rule says.
using SettingDefault = std::variant<std::monostate, int, bool, double, const char16_t*, FontDefault, ComputedText>;

// An element of the chart colour array, which no member pointer can address.
struct ChartColour {
    int Index; // from 0
};

template <typename Owner>
struct SettingRow {
    using Member = std::variant<QString Owner::*, int Owner::*, bool Owner::*, double Owner::*, ChartColour>;

    const char* Key;
    SettingKind Kind;
    Member Target;
    SettingDefault Default;
    // A loaded number, or a font's size, outside these bounds keeps the member's value.
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool Identity = false;
    ResetRule Reset = ResetRule::Always;
    // An older boolean form: when a file holds it, it decides the member (1 or 0) and the
    // key itself is not read; it is never written.
    const char* OlderBoolKey = nullptr;
    // A multi-line text whose member's own "#@#" marks a load turns into line breaks also
    // when the file lacks the key, so the text never shows the marks.
    bool DecodesKeptText = false;

    SettingRow AsIdentity(ResetRule rule) const
    {
        SettingRow row = *this;
        row.Identity = true;
        row.Reset = rule;
        return row;
    }
    SettingRow WithReset(ResetRule rule) const
    {
        SettingRow row = *this;
        row.Reset = rule;
        return row;
    }
    SettingRow Within(double min, double max) const
    {
        SettingRow row = *this;
        row.Min = min;
        row.Max = max;
        return row;
    }
    SettingRow ReadingOlder(const char* key) const
    {
        SettingRow row = *this;
        row.OlderBoolKey = key;
        return row;
    }
    SettingRow DecodingKeptText() const
    {
        SettingRow row = *this;
        row.DecodesKeptText = true;
        return row;
    }
};

// The largest Windows colour value (white); a loaded colour outside 0..this is ignored.
inline constexpr int kMaxColour = 0xFFFFFF;

// Every real length of a file lies within this many centimetres of zero.
inline constexpr double kMaxLength = 1000.0;

// What a book's file and the designer's controls may set, so that every page keeps a text
// area a book can be written in: font sizes in points, page sides, the text area between the
// margins (across and down) and the spacings of titles and texts in centimetres.
inline constexpr int kMinFontSize = 4;
inline constexpr int kMaxFontSize = 96;
inline constexpr double kMaxPageSideCm = 508.0; // 200 inches, the largest page a PDF holds
inline constexpr double kMinTextAreaCm = 5.0;
inline constexpr double kMaxSpacingCm = 20.0;
inline constexpr double kMinNarrativePhotoCm = 1.0;
inline constexpr double kMaxNarrativePhotoWidthCm = 6.0;
inline constexpr double kMaxNarrativePhotoHeightCm = 8.0;

namespace settingrows {

template <typename Owner>
SettingRow<Owner> Text(const char* key, QString Owner::*member, SettingDefault def)
{
    return {key, SettingKind::Text, member, def};
}
template <typename Owner>
SettingRow<Owner> MultiLine(const char* key, QString Owner::*member, SettingDefault def)
{
    return {key, SettingKind::MultiLine, member, def};
}
// A font description whose size in points lies outside the bounds is ignored on loading.
template <typename Owner>
SettingRow<Owner> Font(const char* key, QString Owner::*member, SettingDefault def)
{
    return SettingRow<Owner>{key, SettingKind::Font, member, def}.Within(kMinFontSize, kMaxFontSize);
}
template <typename Owner>
SettingRow<Owner> Int(const char* key, int Owner::*member, SettingDefault def)
{
    return {key, SettingKind::Int, member, def};
}
// An enumeration: values outside min..max are ignored on loading.
template <typename Owner>
SettingRow<Owner> Choice(const char* key, int Owner::*member, int def, int min, int max)
{
    return SettingRow<Owner>{key, SettingKind::Int, member, def}.Within(min, max);
}
template <typename Owner>
SettingRow<Owner> Colour(const char* key, int Owner::*member, SettingDefault def)
{
    return SettingRow<Owner>{key, SettingKind::Colour, member, def}.Within(0, kMaxColour);
}
template <typename Owner>
SettingRow<Owner> Colour(const char* key, ChartColour element, SettingDefault def)
{
    return SettingRow<Owner>{key, SettingKind::Colour, element, def}.Within(0, kMaxColour);
}
template <typename Owner>
SettingRow<Owner> Bool(const char* key, bool Owner::*member, SettingDefault def)
{
    return {key, SettingKind::Bool, member, def};
}
// A length in centimetres.
template <typename Owner>
SettingRow<Owner> Length(const char* key, double Owner::*member, double def)
{
    return SettingRow<Owner>{key, SettingKind::Real, member, def}.Within(-kMaxLength, kMaxLength);
}
// A page or frame size: positive.
template <typename Owner>
SettingRow<Owner> Size(const char* key, double Owner::*member, double def)
{
    return SettingRow<Owner>{key, SettingKind::Real, member, def}.Within(0.1, kMaxLength);
}
// A side of a book's page: room for the smallest text area, no larger than a PDF page.
template <typename Owner>
SettingRow<Owner> PageSide(const char* key, double Owner::*member, double def)
{
    return SettingRow<Owner>{key, SettingKind::Real, member, def}.Within(kMinTextAreaCm, kMaxPageSideCm);
}
// A page margin: never negative.
template <typename Owner>
SettingRow<Owner> Margin(const char* key, double Owner::*member, double def)
{
    return SettingRow<Owner>{key, SettingKind::Real, member, def}.Within(0.0, kMaxLength);
}
// The spacing of a title or text from what stands above it.
template <typename Owner>
SettingRow<Owner> Spacing(const char* key, double Owner::*member, double def)
{
    return SettingRow<Owner>{key, SettingKind::Real, member, def}.Within(0.0, kMaxSpacingCm);
}

} // namespace settingrows

// The text of a default; empty for no default.
QString DefaultText(const SettingDefault& def);

// Runs exchange on the emptied store between reading the file (a load) and writing it
// (a save). A load of a missing file runs on an empty store and gives true; one of a file
// that exists but cannot be read does the same and gives false. A save gives false when the
// file cannot be written (the old file is kept). store.LastError says why.
bool ExchangeSettingsFile(PP_Settings& store, bool load, const QString& path,
                          const std::function<void(PP_Settings&)>& exchange);

// The number of the last item, within count, that has a key in the file (keysOf(n) names
// item n's keys): 0 when there is none. Never more than the file has lines, so a forged
// count cannot make empty items.
int LastItemInFile(const PP_Settings& store, const QString& section, int count,
                   const std::function<QStringList(int)>& keysOf);

namespace settingsdetail {

// The element of the owner's chart colours; null for an owner without them.
template <typename Owner>
int* ColourElement(Owner& owner, ChartColour element)
{
    if constexpr (requires { owner.PageSchematGraficznyKolory; })
        return &owner.PageSchematGraficznyKolory.at(static_cast<size_t>(element.Index));
    else
        return nullptr;
}

template <typename Owner>
void AssignDefault(const SettingRow<Owner>& row, Owner& owner)
{
    const SettingDefault& def = row.Default;
    if (std::holds_alternative<std::monostate>(def))
        return;
    std::visit(
        [&](auto target) {
            using T = decltype(target);
            if constexpr (std::is_same_v<T, ChartColour>) {
                if (int* element = ColourElement(owner, target))
                    *element = std::get<int>(def);
            } else {
                auto& member = owner.*target;
                using M = std::remove_reference_t<decltype(member)>;
                if constexpr (std::is_same_v<M, QString>)
                    member = DefaultText(def);
                else if constexpr (std::is_same_v<M, bool>)
                    member = std::get<bool>(def);
                else if constexpr (std::is_same_v<M, int>)
                    member = std::get<int>(def);
                else
                    member = std::holds_alternative<double>(def) ? std::get<double>(def) : double(std::get<int>(def));
            }
        },
        row.Target);
}

} // namespace settingsdetail

// Sets the member to the row's default, as a reset of the given fullness does.
template <typename Owner>
void ResetSetting(const SettingRow<Owner>& row, Owner& owner, bool full)
{
    if (row.Reset == ResetRule::Kept || (row.Reset == ResetRule::FullOnly && !full))
        return;
    settingsdetail::AssignDefault(row, owner);
}

// Saves the member as one line, or loads it from the store: a missing line, a number (or a
// font's size) out of the row's bounds or a real that does not convert keeps the member's value.
template <typename Owner>
void ExchangeSetting(PP_Settings& store, bool load, const QString& section, const SettingRow<Owner>& row, Owner& owner)
{
    const QString key = QString::fromLatin1(row.Key);
    if (load && row.OlderBoolKey && store.KeyExists(section, QString::fromLatin1(row.OlderBoolKey))) {
        bool older = false;
        PP_Settings::ExchangeBool(store, true, section, QString::fromLatin1(row.OlderBoolKey), older);
        owner.*std::get<int Owner::*>(row.Target) = older ? 1 : 0;
        return;
    }
    const auto inRange = [&](double v) { return v >= row.Min && v <= row.Max; };
    std::visit(
        [&](auto target) {
            using T = decltype(target);
            if constexpr (std::is_same_v<T, ChartColour>) {
                int* element = settingsdetail::ColourElement(owner, target);
                if (!element)
                    return;
                int value = *element;
                PP_Settings::ExchangeInt(store, load, section, key, value);
                if (inRange(value))
                    *element = value;
            } else {
                auto& member = owner.*target;
                using M = std::remove_reference_t<decltype(member)>;
                if constexpr (std::is_same_v<M, QString>) {
                    if (row.Kind == SettingKind::MultiLine) {
                        // A line in the file, when there is one, replaces the decoded member.
                        if (load && row.DecodesKeptText)
                            member = PP_Settings::DecodeText(member);
                        PP_Settings::ExchangeText(store, load, section, key, member);
                    } else if (row.Kind == SettingKind::Font) {
                        QString value = member;
                        PP_Settings::ExchangeString(store, load, section, key, value);
                        if (inRange(ParseFontText(value).Size))
                            member = value;
                    } else
                        PP_Settings::ExchangeString(store, load, section, key, member);
                } else if constexpr (std::is_same_v<M, bool>) {
                    PP_Settings::ExchangeBool(store, load, section, key, member);
                } else {
                    M value = member;
                    if constexpr (std::is_same_v<M, int>)
                        PP_Settings::ExchangeInt(store, load, section, key, value);
                    else
                        PP_Settings::ExchangeFloat(store, load, section, key, value);
                    if (inRange(value))
                        member = value;
                }
            }
        },
        row.Target);
}
