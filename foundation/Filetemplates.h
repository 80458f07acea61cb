#pragma once

#include <QByteArray>
#include <QString>

#include <deque>

// One template shape: the deciphered bytes of a template file (a picture), kept by the
// name under which it was requested. A file that could not be read or deciphered into a
// whole picture gives empty Data, so it is not tried again during the run.
struct GF_FileTemplate {
    QByteArray Data;
    QString Name;
    int Size() const { return int(Data.size()); }
};

// The pass phrase of the template files. It only hides the program's own ornaments and
// header lines; it is never written to a log.
const QByteArray& TemplatePassPhrase();

// The template collection: deciphers a template file on its first request and hands out the
// same template to every later request. One object, gFileTemplates, lives for the run.
class GF_FileTemplates {
public:
    GF_FileTemplates() = default;
    GF_FileTemplates(const GF_FileTemplates&) = delete;
    GF_FileTemplates& operator=(const GF_FileTemplates&) = delete;

    // The template of that name (compared exactly, letter case included). Without load only
    // a template already requested is found (null otherwise). With load a new name is read
    // from Folder + name and deciphered with PassPhrase; a missing, unreadable, truncated or
    // not enciphered file gives a template of size 0 and the reason in LastError. Null only
    // when the template cannot be kept.
    const GF_FileTemplate* Get(const QString& name, bool load);

    // The number of templates requested so far.
    int Count() const { return int(m_templates.size()); }

    QString Folder;          // with a trailing slash: the program folder + "/IMG/"
    QByteArray PassPhrase;   // 8-bit bytes of the pass phrase
    QString LastError;       // why the last loaded template came out empty

private:
    const GF_FileTemplate* Find(const QString& name) const;
    QByteArray Load(const QString& name);

    std::deque<GF_FileTemplate> m_templates; // a deque keeps handed-out pointers valid
};

extern GF_FileTemplates* gFileTemplates;

// Gives gFileTemplates its folder.
void SetTemplateFolder(const QString& folder);
