#pragma once

#include <QRect>
#include <QString>

// Pictures of the book's sections, found and prepared the same way everywhere.

// The file of the photo record with the id, downloaded through the photo consent when it is
// an address; "" when the id is -1, no record has it or the file is missing.
QString PhotoFileById(int photoId);

// A copy of the picture sized for the frame at three times its points (cropped to aspect
// when that is positive), so that a camera's full picture does not go into the document;
// the picture itself when no copy can be made.
QString PreparedPicture(const QString& path, double aspect, const QRect& frame);
