#pragma once

#include <QString>

class GF_WachlarzDraw;

// Binds the one-letter words i, w, W, z, Z to the next word: the blank after each becomes a
// no-break blank (also after a longer word that ends in one of these letters).
QString BindShortWords(const QString& text);

// Binds every number standing as a word (NumberToken) to the word after it: the blank between
// them becomes a no-break blank.
QString BindNumbers(const QString& text);

// The introduction on the selected page and as many further pages as its text needs: the
// generated text when the project asks for it in a book with data, else its stored text.
// Empty, or why the text was left out: the page is too small for its font (TextColumnFits).
QString DrawIntroductionPage(GF_WachlarzDraw& draw, const QString& generatedText);

// One of the project's additional pages, titled name. A file entry "#<file name>" is a text
// file in the project's text folder, flowed onto as many pages as it needs; any other entry
// is a picture placed below the title. A text file that cannot be read (or an entry that
// names anything but a file of that folder) leaves the title and a short note on the page,
// and the answer says why, as it does when the page is too small for the text's font
// (TextColumnFits); otherwise the answer is empty.
QString DrawTextFilePage(GF_WachlarzDraw& draw, const QString& name, const QString& file);

// The title of an empty page for the reader's notes.
void DrawEmptyExtraPage(GF_WachlarzDraw& draw);
