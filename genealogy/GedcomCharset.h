#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Character sets of GEDCOM files and their decoding into UTF-16 text.
enum class GED_Charset {
    Utf8,
    Utf16LE,
    Utf16BE,
    Ansel,
    Windows1250,
    Windows1252,
};

// How a file's bytes are to be read: the character set and how many leading bytes (a
// byte-order mark) to skip.
struct GED_CharsetChoice {
    GED_Charset Charset = GED_Charset::Utf8;
    qsizetype Skip = 0;
};

// A byte-order mark decides first (UTF-8, UTF-16 LE or BE); a file whose first two bytes
// are an ASCII character and a zero byte (or the other way round) is UTF-16 without one;
// otherwise the header's "1 CHAR" line: UTF-8, UNICODE (in a file of 8-bit bytes: UTF-8),
// ANSEL, or ANSI, which is Windows-1250 when the header's LANG is Polish and Windows-1252
// otherwise. ASCII is read as ANSI, so that stray 8-bit bytes keep their letters. No CHAR
// line, or one naming anything else, means UTF-8.
GED_CharsetChoice DetectGedcomCharset(QByteArrayView bytes);

// The whole file as text in the chosen character set. Never fails: bytes that the set does
// not define become U+FFFD.
QString DecodeGedcomBytes(QByteArrayView bytes, GED_CharsetChoice choice);

// ANSEL (ANSI Z39.47) as GEDCOM uses it. Its combining diacritics come before the letter
// they mark; Unicode wants them after it, so they are moved, and the result is composed
// (NFC) so that a letter with a precomposed form gets it.
QString DecodeAnsel(QByteArrayView bytes);

// 8-bit Windows code pages; ASCII bytes are themselves.
QString DecodeWindows1250(QByteArrayView bytes);
QString DecodeWindows1252(QByteArrayView bytes);
