#pragma once

#include <QString>

#include <pugixml.hpp>

#include <cstddef>

// A Trevmoor XML data file held as a pugixml document. The file is parsed as UTF-8: a
// UTF-16 file, or one whose prolog declares another encoding (windows-1250, ISO-8859-2,
// ...), is transcoded to UTF-8 first. VX_Baza::LoadXml (Importvx.cpp) reads the database
// from it.
class VX_XmlFile {
public:
    // Loads the file. On failure (unreadable, empty, unknown encoding, not well-formed XML)
    // returns false with a message that names the file and, for XML errors, the line;
    // throws nothing but std::bad_alloc.
    bool Load(const QString& fileName, QString& error);

    const pugi::xml_document& Document() const { return m_doc; }
    // The reader removes the elements it has read, to give their memory back early.
    pugi::xml_document& Document() { return m_doc; }

    // 1-based line of a byte offset of the parsed text; 0 for none.
    int LineAt(std::ptrdiff_t offset) const;

private:
    pugi::xml_document m_doc;
    const char* m_text = nullptr;    // the parsed text, owned by m_doc
    std::size_t m_size = 0;
};

// The encoding that a file's first bytes and prolog call for: "UTF-8" for UTF-8 (also when
// nothing is declared), "UTF-16LE" or "UTF-16BE" for a UTF-16 file, otherwise the name the
// prolog declares.
QString XmlFileEncoding(const char* data, std::size_t size);
