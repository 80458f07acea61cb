#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class GF_Tlo;
class GFView;
class QPainter;
class QPaintDevice;

// The preview of a page background in the settings windows: a plain colour, a two-colour
// gradient in one of ten forms, or a texture picture, with an outline frame and a mask.
// Colours are Windows colour values (red in the lowest byte).

struct TextureSlot {
    QString FileName;
    QImage Picture;
};

// The last texture pictures, full size and preview size, kept until another file is asked for.
struct TextureCache {
    bool PreviewInUse = false;
    TextureSlot Full;
    TextureSlot Preview;
};

// The texture file of a background: the program's TextureN.jpg ("TextureNH.jpg" in the
// poster edition), the user's own picture for texture 23.
QString BackgroundTextureFile(const GF_Tlo& background);

// Paints one background kind (-1 clear, 0 colour, 1 two colours, 2 texture, 3 none) over the
// box; with outline, a 2-pixel frame in the first colour instead (the kind is ignored).
void PaintBackground(GFView& view, QPaintDevice* canvas, int x, int y, int width, int height, int kind,
                     int form, int colour1, int colour2, bool outline, const QString& textureFile = {});
void PaintBackgroundKind(TextureCache& textures, QPainter& painter, const QRectF& box, int kind, int form,
                         int colour1, int colour2, const QString& textureFile);
// Forms 0 (left to right), 1 (top to bottom), 2 (corner to corner) and 9 (radial).
void PaintGradient(QPainter& painter, int x, int y, int width, int height, int form, int colour1, int colour2,
                   bool outline);
// The texture stretched over the box; the preview variant (".preview") for a box under 300
// pixels when that file exists. A missing file paints nothing.
void PaintTexture(TextureCache& textures, const QString& path, QPainter& painter, const QRectF& box);
// The slot holding the picture of path; a slot already holding it is not read again.
TextureSlot& LoadTexture(TextureCache& textures, const QString& path, bool previewWanted);
// which: -1 both slots, 1 the full one, 2 the preview one.
void ReleaseTextures(TextureCache& textures, int which);
// The colour at alpha trunc(opacity percent x 255 / 100) over the box.
void FillRectAlpha(QPaintDevice* canvas, int x, int y, int width, int height, int opacity, int colour);
