#pragma once

#include <QByteArray>
#include <QString>

// The cipher of the template shape files: RC4 keyed with the 16-byte MD5 digest of a pass
// phrase, which is the 128-bit RC4 key that Windows CryptoAPI's enhanced provider derives
// from an MD5 hash. RC4 is symmetric, so one routine enciphers and deciphers; it comes
// from libqpdf's crypto provider.

// The MD5 digest (16 bytes) of bytes.
QByteArray Md5Digest(const QByteArray& bytes);

// data run through RC4 with the raw key (1 to 256 bytes; an empty key gives an empty result).
QByteArray Rc4Process(const QByteArray& key, const QByteArray& data);

// data run through RC4 with the key derived from passPhrase (its 8-bit bytes).
QByteArray CipherWithPassPhrase(const QByteArray& passPhrase, const QByteArray& data);

// The largest template file that is read (the program's own shapes are far smaller).
constexpr qint64 kMaxCipherFileBytes = 64 * 1024 * 1024;

// Deciphers the whole file at path and appends the plain bytes to stream. Returns false,
// leaving stream untouched and the reason in error (when given), when path or passPhrase is
// empty, no stream is given, the file cannot be opened or read, or it is larger than
// kMaxCipherFileBytes.
bool DecryptFileToStream(const QString& path, const QByteArray& passPhrase, QByteArray* stream,
                         QString* error = nullptr);
