#pragma once

#include "common/ScopedLanguage.h"
#include "common/TestSupport.h"
#include "foundation/LangManager.h"
#include "foundation/Unitdata.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace datetest {

// The built-in language text in the given language, a pinned default locale, and the date
// globals at their start-up values; everything is put back afterwards.
class DateFixture {
public:
    explicit DateFixture(QLocale::Language locale = QLocale::Polish, const char* language = "PL")
        : m_locale(QLocale(locale, locale == QLocale::Polish ? QLocale::Poland : QLocale::UnitedKingdom))
        , m_saved{gWordAbout, gWordBefore, gWordAfter, gWordProbably, gWordFrom, gWordTo, gWordUntil, gDateFormat,
                  gDateSuffixR, gDateFormatCode, gDateSymbolMode, gDateAsciiSigns}
        , m_lang(QString::fromLatin1(language))
    {
        LoadDateQualifierWords();
        gDateFormat = QStringLiteral("dd-MM-yyyy");
        gDateSuffixR = true;
        gDateFormatCode = 1;
        gDateSymbolMode = false;
        gDateAsciiSigns = false;
    }
    ~DateFixture()
    {
        gWordAbout = m_saved.about;
        gWordBefore = m_saved.before;
        gWordAfter = m_saved.after;
        gWordProbably = m_saved.probably;
        gWordFrom = m_saved.from;
        gWordTo = m_saved.to;
        gWordUntil = m_saved.until;
        gDateFormat = m_saved.format;
        gDateSuffixR = m_saved.suffix;
        gDateFormatCode = m_saved.code;
        gDateSymbolMode = m_saved.symbols;
        gDateAsciiSigns = m_saved.ascii;
    }
    DateFixture(const DateFixture&) = delete;
    DateFixture& operator=(const DateFixture&) = delete;

private:
    struct Saved {
        QString about, before, after, probably, from, to, until, format;
        bool suffix;
        int code;
        bool symbols, ascii;
    };
    testsupport::ScopedLocale m_locale;
    Saved m_saved;
    testsupport::ScopedLanguage m_lang;
};

// A date read from its stored form.
inline VXData Stored(const char* text)
{
    VXData d;
    d.ParseStored(QString::fromUtf8(text));
    return d;
}

// "r." written with its no-break space, so the expected texts read like the output.
inline QString R(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral(" r."), QString(QChar(0x00A0)) + QStringLiteral("r."));
}

// Day, month and year of a part as one text, for readable failures.
inline std::string PartDMY(const VXDataPart& p)
{
    return std::to_string(p.Day) + "." + std::to_string(p.Month) + "." + std::to_string(p.Year);
}

} // namespace datetest
