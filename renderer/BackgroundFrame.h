#pragma once

#include <QRectF>

class GF_WachlarzDraw;
class QImage;
class QString;

// The part of a frame picture left clear for the chart: a picture with a transparent middle
// (a frame drawn around it, ornaments in its corners) gives the largest rectangle inside the
// frame that no drawn pixel reaches, as fractions of the picture's width and height. An
// empty rectangle for a picture without alpha, with a drawn middle, or whose clear middle is
// less than half its width or height (a picture, not a frame).
QRectF FramePictureClearArea(const QImage& picture);

// The clear part of a frame picture file, as FramePictureClearArea; read once per file and
// change, from any thread.
QRectF FrameFileClearArea(const QString& fileName);

// The page rectangle (points) that the poster's background leaves clear: inside the frame of
// a frame picture as the background draws it on the page; an empty rectangle when the
// background is no such picture. The picture is read once per file and change.
QRectF BackgroundClearArea(const GF_WachlarzDraw& draw);
