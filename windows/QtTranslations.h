#pragma once

#include <QString>

// Qt's own texts (standard buttons, file and colour dialogs) in the program's language: the
// translations Qt installs beside itself for "PL", "DE" or "ES" ("EN" is Qt's own). Replaces
// those of an earlier language. False when the language has none installed; Qt's dialogs
// then stay English.
bool InstallQtTranslations(const QString& languageCode);
