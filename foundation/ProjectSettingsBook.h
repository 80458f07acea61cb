#pragma once

#include <QString>

class GF_WachlarzProjekt;

// Saves the settings of a book project (editions JW and XF) into the file path, or loads
// them from it: section GF_Background, then section Project in a fixed order; withIdentity
// adds the book's identity both ways. In edition ZQ a load first resets the project to the
// poster defaults and the poster exchange runs instead.
// A missing file loads as an empty one (every member keeps its value); a key that is
// missing, out of bounds or unreadable keeps its member. Returns false when the file cannot
// be written (the old file is then kept) or exists but cannot be read (it loads as an empty
// one); project.Settings.LastError then says why.
bool ExchangeBookSettings(GF_WachlarzProjekt& project, bool load, const QString& path, bool withIdentity);

// Sets every member that a book file stores to the defaults of the running book edition;
// resetIdentity includes the identity keys (GEDCOM_ID is always kept).
void ResetBookSettings(GF_WachlarzProjekt& project, bool resetIdentity);

