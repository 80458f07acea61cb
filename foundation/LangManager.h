#pragma once

#include "foundation/IniDocument.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLocale;

// Every text the program looks up at run time, by key, in Polish, English, German or
// Spanish. One object, gLangManager, lives for the whole run.
class PP_LangManager {
public:
    PP_LangManager();

    // Makes the lines (an ini text: one section per key, entries PL, EN, DE, ES, Type,
    // Status) the language text and sets the current language. Never fails: unreadable
    // lines are skipped.
    void Load(const QStringList& lines, const QString& language);

    // The key's text in the current language; when that entry is missing, English for German
    // and Spanish, else Polish; empty for a missing key; quotes removed and "\n" turned into
    // CR LF. The "$" mark of an unreviewed translation is removed: only GetTextIn keeps it.
    QString GetText(const QString& key) const;

    // The key's text used as a format ("%s", "%ls", "%d"); see FormatChecked for texts whose
    // conversions do not match the arguments.
    QString Format(const QString& key, const QString& a, const QString& b) const;
    QString Format(const QString& key, const QString& a, qint64 b) const;
    QString Format(const QString& key, qint64 a, qint64 b) const;
    QString Format(const QString& key, const QString& a) const;
    QString Format(const QString& key, qint64 a) const;

    // One entry of a key without fallback, as the translators' tools see it (a "$" mark
    // kept); empty when missing.
    QString GetTextIn(const QString& key, const QString& entry) const;
    // Stores an entry (line breaks written as "\n", single-quoted), creating what is missing.
    void SetTextIn(const QString& key, const QString& entry, const QString& text);

    QString GetKeyType(const QString& key) const;
    bool IsUiKey(const QString& key) const;
    static QString KeyGroup(const QString& key);
    bool IsReviewed(const QString& key) const;
    void SetReviewed(const QString& key, bool reviewed);

    // Every key, in the order of the text.
    QStringList Keys() const { return m_text.SectionNames(); }

    // Writes the whole text as UTF-8 to FileName and sets the modified flag.
    // On failure returns false, keeps the old file and leaves the reason in LastError.
    bool SaveAs();
    void SetModified(bool flag) { Modified = flag; }

    // Rebuilds the text from lines (when given) and binds it to a file. A section named twice
    // is reported through MessageSink and merged. With markUiDeleted every UI key gets
    // Status='delete'.
    void OpenAndMerge(const QString& fileName, const QStringList& lines, bool markUiDeleted = false);
    // With purge removes the UI keys marked 'delete'; then writes the text to its file.
    // Returns false when the file cannot be written (LastError says why).
    bool PurgeDeleted(bool purge = false);

    // A text that begins and ends with a single quote: the part up to the first undoubled
    // quote, doubled quotes read as one. Any other text is returned unchanged.
    static QString Dequote(const QString& value);
    static QString Quote(const QString& text);

    const QString LineBreakEscape;  // "\n" as two characters: the stored form of a line break
    QString CurrentLanguage;        // "PL", "EN", "DE" or "ES"
    bool Modified = false;
    QString FileName;               // empty for the built-in text
    QString LastError;
    // Shows a message to the user; the windows set it at start-up.
    std::function<void(const QString&)> MessageSink;

private:
    QString Unescape(const QString& raw) const;
    bool WriteFile();

    IniDocument m_text;
};

// The built-in language text, all its parts joined, as lines.
QStringList BuiltInLanguageLines();

extern PP_LangManager* gLangManager;

// The locale of the current language (Polish when no manager is set): the month and day
// names of dates and the order of names follow the book's language, not the desktop's.
QLocale LanguageLocale();

// gLangManager's text of a key; empty when no manager is set. Write the key as a literal
// ("LABEL_OKOLO") so that the test of the built-in text finds it.
QString LangText(const char* key);
