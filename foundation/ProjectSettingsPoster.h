#pragma once

#include <QString>

class GF_WachlarzProjekt;

// Saves the settings of a poster project into the file path, or loads them from it:
// section GF_Background, section Project and section Data (the persons). withIdentity
// adds the poster's texts, family mode, the siblings switch and the persons both ways and
// makes path the project's KsiegaFileName. A load adds the persons read to those the
// project holds (a poster load resets the project first).
// A missing file loads as an empty one; a key that is missing, out of bounds or unreadable
// keeps its member; Count is capped at the persons the file holds. Returns false when the
// file cannot be written (the old file is then kept) or exists but cannot be read (it loads
// as an empty one); project.Settings.LastError then says why.
bool ExchangeBookSettingsZQ(GF_WachlarzProjekt& project, bool load, const QString& path, bool withIdentity);

// Sets the members that a poster file stores to the poster defaults; full includes the
// texts of the title, second header and footer, the frames and the footer alignment.
void ResetPosterSettings(GF_WachlarzProjekt& project, bool full);
