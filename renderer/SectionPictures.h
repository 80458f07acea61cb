#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class GF_WachlarzDraw;
class VX_Baza;
struct PictureFrame;

// Pictures of the book's sections, found and prepared the same way everywhere.

// The file of the database's photo record with the id, downloaded through the photo consent when it is
// an address; "" when the id is -1, no record has it or the file is missing. A file the
// record names that is missing is added once to the renderer's MissingPhotos.
QString PhotoFileById(GF_WachlarzDraw& draw, VX_Baza& base, int photoId);

// A copy of the picture sized for the frame at three times its points (cropped to aspect
// when that is positive), so that a camera's full picture does not go into the document;
// the picture itself when no copy can be made.
QString PreparedPicture(const QString& path, double aspect, const QRect& frame);

// Draws the first of the pictures that can be drawn into the frame, each prepared for it: a
// photograph that cannot be decoded gives way to the next one (the avatar). Nothing is drawn
// when none can be, whatever the settings say of empty frames. The height DrawFramedPicture
// gives; 0 when nothing was drawn.
double DrawFirstPicture(GF_WachlarzDraw& draw, const QStringList& pictures, double aspect, const QRect& frame,
                        const PictureFrame& settings);
