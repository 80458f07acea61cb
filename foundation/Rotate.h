#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The red, green and blue of a Windows colour value (red in the lowest byte).
struct ColorRecord {
    ColorRecord() = default;
    // Splits colour with SetColor and keeps colour itself, -1 included.
    explicit ColorRecord(int colour);
    // -1 gives white and keeps 0; a system-colour value (high bit set, element index in the
    // low byte) becomes the standard Windows colour of that element; then red, green, blue.
    void SetColor(int colour);

    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Color = 0;
};

// Pictures larger than this are refused rather than decoded (a 100-megapixel picture already
// takes 400 MB in memory).
constexpr qint64 kMaxPicturePixels = 100'000'000;

// A picture read from a file, possibly decoded at a reduced size.
struct LoadedPicture {
    QImage Image;          // the decoded pixels, upright (EXIF orientation applied)
    QSize OriginalSize;    // the picture's full upright size in pixels
};

// Reads the picture file at path. With a valid neededSize a picture at least twice as large
// in both directions may be decoded at a reduced size (never below neededSize) when its
// format can do that cheaply; OriginalSize always tells the full size. Returns false, with
// the reason in error, for a missing or empty file, a file that is no picture this program
// reads, a picture of size 0 or above kMaxPicturePixels, or broken picture data.
bool ReadPictureFile(const QString& path, const QSize& neededSize, LoadedPicture& picture, QString* error = nullptr);

// The upright size of the picture file at path without decoding it; false, with the reason in
// error, in the cases where ReadPictureFile fails before decoding.
bool ReadPictureSize(const QString& path, QSize& size, QString* error = nullptr);

// Checks a picture held in memory (a deciphered template shape) without decoding it, unless
// its header does not tell its size. A PNG must be complete: every chunk whole and the last
// one IEND. Returns false, with the reason in error, for anything that is not a whole picture
// within kMaxPicturePixels; size is then left as it was.
bool CheckPictureData(const QByteArray& bytes, QSize& size, QString* error = nullptr);

// Writes a picture whole (through QSaveFile) at path in the Windows bitmap format; a
// picture with transparency is written as PNG instead, because Qt's bitmap writer drops the
// alpha channel and transparent parts would turn black. Readers find the format by content.
// Returns false, with the reason in error, when the file cannot be written.
bool WritePictureFile(const QImage& image, const QString& path, QString* error = nullptr);

// What DrawImageFitted draws besides the picture. The defaults draw what the person form
// and the person chooser show: a white ground, the picture at the top, shadow and frame.
struct DrawImageFittedOptions {
    int GroundColor = 0xFFFFFF; // fills the rectangle grown by one pixel left and up; -1 none
    bool Shadow = true;
    bool DirectDrawing = true;  // the shadow lies 8 pixels beside the picture, else 4
    bool TopAlign = true;       // at the top of the inner area, else centred vertically
    bool Frame = true;          // a white 3-pixel frame with a grey outline
};

// Where DrawImageFitted put the picture.
struct DrawImageFittedResult {
    QSize PictureSize;  // the picture's own size, empty when it could not be loaded
    double Scale = 0.0;
    QRect DrawnRect;
};

// Draws the picture file into rect less margin on every side, scaled to fit with its aspect
// kept and centred horizontally. A picture that cannot be loaded (missing, empty name, no
// picture) gives a white framed placeholder with a grey halo over the inner area and false.
bool DrawImageFitted(QPainter& painter, const QRect& rect, int margin, const QString& picturePath,
                     const DrawImageFittedOptions& options = {}, DrawImageFittedResult* result = nullptr);

// The position of the first picture writer for mimeType among Qt's writers, with its format
// name in format; -1, leaving format untouched, when no writer has that MIME type.
int FindImageEncoder(const QString& mimeType, QByteArray& format);
