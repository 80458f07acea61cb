#pragma once

#include <QString>
#include <QStringList>

class Prompter;

// Loads a data file into gVXBaza for a window and tells the user what came of it: failure
// leads the reason the reader gave (an empty file, not a GEDCOM file, the line of a fault);
// after a read that passed entries over, their count and the first of them, once (a file
// already open is not read again and says nothing). False when the file did not load.
bool LoadDataFileAndReport(Prompter& ask, const QString& fileName, const QString& downloadFolder, const QString& failure);

// After a book: the photo files the data names that were not found, when there are any.
void ReportMissingPhotos(Prompter& ask, const QStringList& missing);
