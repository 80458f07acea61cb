#pragma once

#include <QFile>
#include <QString>

// The folder where a document's pages and its drawn PDF wait while a book is made: "lindmarrow"
// in the user's cache folder, on disk, because the system's temporary folder may be held in
// memory. Made when missing; the system's temporary folder only when the user has no cache
// folder at all.
QString ScratchFolder();

// Opens file, closed before, on a new file in folder for reading and writing, unbuffered, that
// has no name in the folder (at worst for the moment between its creation and its one unlink):
// whatever happens to the program, nothing is left behind, and the space goes back when the
// file is closed. False with *error set (the folder and the reason) when it cannot be made.
bool OpenUnnamedFile(const QString& folder, QFile& file, QString* error);
