#pragma once

#include "windows/Seams.h"

#include <QString>

// Translators' switches: folders under <application data>/korvello/translator that only a
// translator creates. End users see none of the translators' tools.
QString TranslatorRootFolder();
// The folder whose existence starts translator mode; it holds lang.ini and the exports.
QString TranslatorFolder();
bool TranslatorModeOn();
bool TranslatorMenuShown();

// Loads the language text from folder's lang.ini, writing the built-in text there first when
// it is missing (and saying so); the files en.txt, de.txt, es.txt, pl.txt choose the
// language, the last present one winning. False, with the reason told, when lang.ini cannot
// be written or read; the language text is then left as it was.
bool StartTranslatorMode(const QString& folder, Prompter& ask);
