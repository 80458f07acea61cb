#pragma once

#include <QString>

// A book project's identity: a UUID kept in its file that names the project in the books it
// writes, so that no path or name of the user's machine goes into a book.

// The key of section Project that holds it.
inline constexpr const char* kProjectIdentityKey = "ProjektID";

QString NewProjectIdentity();

// The identity written as text in its one form (no braces, lower case); empty for a text that
// is no UUID.
QString ProjectIdentityText(const QString& text);

// The identity a book project file holds; empty when it holds none or cannot be read.
QString ProjectIdentityOfFile(const QString& path);

// The first project file (by name) with the extension in folder that holds the identity,
// other than the file except; empty when there is none.
QString ProjectFileWithIdentity(const QString& folder, const QString& extension, const QString& identity,
                                const QString& except);
