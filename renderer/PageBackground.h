#pragma once

#include <QRectF>
#include <QString>

class GF_Tlo;
class GF_WachlarzDraw;

// Background kinds (GF_Tlo::Type) and gradient forms (GF_Tlo::GradientType).
enum BackgroundKind { BackgroundPlain = 0, BackgroundGradient = 1, BackgroundTexture = 2, BackgroundNone = 3 };
constexpr int kGradientCircles = 9;
constexpr int kOwnTexture = 23;        // Texture 23: the user's own picture file

// Draws the project's page background on the selected page over the renderer's page width
// and height: plain colour, one of the ten gradient forms, or a texture picture (loaded into
// the document once and kept in BackgroundPicture). Without full, a texture background takes
// the prepared background picture instead, drawn over the whole page: the renderer's
// BackgroundImage as it stands, or without one the project's prepared picture file. A picture
// that cannot be read is replaced by the plain colour ColorFrom. Leaves the drawing state as
// it found it.
void DrawPageBackground(GF_WachlarzDraw& draw, bool full);

// Where the background's picture stands on the page (points): the page less the widening a
// poster's page set-up added around it; the preview's prepared picture holds the same.
QRectF BackgroundPictureBox(const GF_WachlarzDraw& draw);

// Lays the mask over the whole page: a box in MaskaColor at the transparency Maska.
void DrawBackgroundMask(GF_WachlarzDraw& draw);

// The picture file of a texture background: the program's Texture1.jpg .. Texture23.jpg for
// Texture 0 .. 22, TextureCustomFile for 23, empty for anything else.
QString TextureFile(const GF_Tlo& background);
