#pragma once

#include <QImage>

class GF_WachlarzDraw;

// Renders the page background of gProjekt alone, as an exported poster has it (size, colour,
// gradient or texture, and the mask over it), at 72 dots per inch into the renderer's
// BackgroundImage. The hit list, the fonts and PreviewImage stay as they were; without
// a project, or when the page cannot be rendered, BackgroundImage keeps its old content.
// Rendered on the blank picture given when it is one of BlankPageImage for the page at 72 dots
// per inch.
void RenderBackgroundPreview(GF_WachlarzDraw& draw, QImage blank = QImage());
