#pragma once

#include "foundation/LangManager.h"

#include <QString>

namespace testsupport {

// The built-in language text in one language as gLangManager for the lifetime of the
// object; the previous manager is put back afterwards. Only for programs that link the
// foundation library.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QString& language = QStringLiteral("PL"))
        : m_previous(gLangManager)
    {
        m_lang.Load(BuiltInLanguageLines(), language);
        gLangManager = &m_lang;
    }
    ~ScopedLanguage() { gLangManager = m_previous; }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    PP_LangManager& Manager() { return m_lang; }

private:
    PP_LangManager m_lang;
    PP_LangManager* m_previous;
};

} // namespace testsupport
