#pragma once

#include <QFile>
#include <QString>

// The folder where a document's pages and its drawn PDF wait while a book is made:
// "lindmarrow" in the user's cache folder, on disk, because the system's temporary folder may
// be held in memory. Empty when the user has no cache folder.
QString ScratchFolder();

// Opens file, closed before, on a new unnamed file (OpenUnnamedFile) in the scratch folder,
// made when missing; where that folder cannot be made or written, in the system's temporary
// folder. *name tells what the file holds and where: what ("the pages waiting"), "in" and the
// folder, and, after a fallback, why the scratch folder could not serve, so that every later
// failure of the file carries that reason too. False with *error set (both folders and both
// reasons) when neither folder takes the file.
bool OpenScratchFile(const QString& what, QFile& file, QString* name, QString* error);

// Opens file, closed before, on a new file in folder for reading and writing, unbuffered, that
// has no name in the folder (at worst for the moment between its creation and its one unlink):
// whatever happens to the program, nothing is left behind, and the space goes back when the
// file is closed. False with *error set (the folder and the reason) when it cannot be made.
bool OpenUnnamedFile(const QString& folder, QFile& file, QString* error);
