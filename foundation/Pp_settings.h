#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

// The settings store behind project and template files: an ordered list of lines
// "Section_Name=value". Each setting is exchanged by one call whose flag chooses the
// direction, so one routine both writes a file and reads it back.
class PP_Settings {
public:
    void Clear();

    // Replaces the lines by those of a UTF-16LE file (byte-order mark optional). A missing or
    // unreadable file, an empty one, and one that is no settings text (random bytes, another
    // encoding) leave the lines as they are and return false with LastError set.
    bool LoadFromFile(const QString& fileName);
    // Writes the lines as UTF-16LE with a byte-order mark, each ending with CR LF, whole or
    // not at all. On failure returns false, keeps the old file and sets LastError.
    bool SaveToFile(const QString& fileName);

    bool KeyExists(const QString& section, const QString& name) const;
    const QStringList& Lines() const { return m_lines; }

    // read: the store's value goes into the variable; a missing line keeps the variable.
    // write: the variable's value is appended as a new line. ExchangeString writes one line:
    // its line breaks (CR LF, CR, LF) become blanks. An integer that is not whole reads as
    // its leading digits without sign ("-12x" gives 12); one too large for the variable
    // keeps the variable.
    static void ExchangeString(PP_Settings& store, bool read, const QString& section, const QString& name, QString& variable);
    static void ExchangeString(PP_Settings& store, bool read, const QString& section, const QString& name, const QString& def, QString& variable);
    static void ExchangeText(PP_Settings& store, bool read, const QString& section, const QString& name, QString& variable);
    static void ExchangeInt(PP_Settings& store, bool read, const QString& section, const QString& name, int& variable);
    static void ExchangeInt(PP_Settings& store, bool read, const QString& section, const QString& name, int def, int& variable);
    static void ExchangeInt64(PP_Settings& store, bool read, const QString& section, const QString& name, qint64& variable);
    static void ExchangeBool(PP_Settings& store, bool read, const QString& section, const QString& name, bool& variable);
    static void ExchangeFloat(PP_Settings& store, bool read, const QString& section, const QString& name, double& variable);

    // The same as ExchangeInt for colours and enumerations held in other 32-bit types.
    template <typename T>
    static void ExchangeIntValue(PP_Settings& store, bool read, const QString& section, const QString& name, T& variable)
    {
        static_assert(sizeof(T) == 4 && (std::is_integral_v<T> || std::is_enum_v<T>));
        int value = static_cast<int>(variable);
        ExchangeInt(store, read, section, name, value);
        variable = static_cast<T>(value);
    }
    template <typename T>
    static void ExchangeIntValue(PP_Settings& store, bool read, const QString& section, const QString& name, T def, T& variable)
    {
        static_assert(sizeof(T) == 4 && (std::is_integral_v<T> || std::is_enum_v<T>));
        int value = static_cast<int>(variable);
        ExchangeInt(store, read, section, name, static_cast<int>(def), value);
        variable = static_cast<T>(value);
    }

    // Value forms of the file, shared with anything else that stores these kinds.
    static QString EncodeText(const QString& text);   // line breaks as "#@#"
    static QString DecodeText(const QString& stored);
    static QString EncodeFloat(double value);         // 29.7 -> "29#7"
    static bool DecodeFloat(const QString& stored, double& value);

    QString LastError;

private:
    // The value of the first line named section_name (letter case ignored).
    std::optional<QString> Find(const QString& section, const QString& name) const;
    void Append(const QString& section, const QString& name, const QString& value);
    void Reindex();

    QStringList m_lines;
    QHash<QString, qsizetype> m_first;   // lower-case line name -> first line with it
};
