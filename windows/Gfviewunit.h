#pragma once

#include "windows/GfviewBackground.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <future>

class GF_Tlo;
class GF_WachlarzDraw;
class QPaintDevice;

// The view of one page the renderer drew into a picture (the poster's preview): fits it into a
// paint box with a margin, zooms in steps of 0.05 between the fit scale and 1.0 around a
// point, pans by dragging, finds the box under a point in the renderer's hit list and frames
// the selected box. Image coordinates are pixels of the page picture; window coordinates are
// pixels of the drawn area inside the margin.
class GFView {
public:
    explicit GFView(GF_WachlarzDraw& draw);

    TextureCache Textures;  // the background painter's pictures

    // Takes the page and the background picture the renderer drew (either may be null), shared,
    // not copied. The background is also written as the project background's fresh prepared
    // JPEG. Returns the failure message, empty on success; a null picture leaves the one shown
    // before, and the view as it was.
    QString LoadImages(const QImage* page, const QImage* background);
    // The background part of LoadImages, written as the prepared picture of the given project
    // background (none: not written).
    QString LoadBackground(const QImage& background, GF_Tlo* tlo);
    // LoadBackground with the prepared picture written on a thread of its own while the caller
    // goes on (the picture is not to be changed until then); the future gives the message.
    std::future<QString> StartLoadingBackground(const QImage& background, GF_Tlo* tlo);

    // Attaches the paint box (not owned) and fits the page; with reset the page is shown whole.
    // Returns false, changing nothing, for a page of zero size.
    bool SetCanvas(bool reset, QPaintDevice* canvas, int width, int height);
    // Makes the page and window pictures; with recentre the page centre shows in the middle.
    void CreateBitmaps(bool recentre);
    // One step around the window point (x, y); (-2, -2) zooms around the middle of the drawn
    // area and (-1, -1) recentres.
    void Zoom(bool zoomIn, double x, double y);
    void ZoomToFit();
    void SetView(double scale, QPointF windowAnchor, QPointF imageAnchor);
    // Selects the first hit rectangle strictly containing the point of the drawn area;
    // 0.0 when one was hit, 1.0 otherwise.
    double HitTest(double x, double y);
    void SetSelected(int index) { Selected = index; }
    // Starting saves the offsets; ending keeps the panned position for later repaints.
    void StartDrag(bool on);
    void DragDelta();
    void Paint();
    void ReleasePageImage();
    void ReleaseBackgroundImage();
    bool HasPageImage() const { return !m_page.isNull(); }
    const QImage& BackgroundImage() const { return m_background; }

    double ImageWidth = 0;
    double ImageHeight = 0;
    double Scale = 0;
    double FitScale = 0;
    double MaxScale = 0;
    double AvailWidth = 0;
    double AvailHeight = 0;
    double DrawnWidth = 0;
    double DrawnHeight = 0;
    QPointF Centring;        // of the page picture inside the window picture
    int Selected = -1;
    double Margin = 10.0;
    QPointF DragStart;
    QPointF DragCurrent;
    QPointF WindowAnchor{-1, -1};  // x = -1: no anchor
    QPointF ImageAnchor;
    QPointF ImageOffset;     // image point at the drawn area's top left corner
    QPointF SavedOffset;
    QPointF Delta;           // the drag in image pixels
    bool Dragging = false;
    double AspectRatio = 1.0;

private:
    void ResetGeometry();
    void Clamp();
    void ComputeOffsets();
    // The image offsets a paint uses: from the drag or the anchors, kept within the page.
    QPointF PaintOffsets() const;

    GF_WachlarzDraw& m_draw;
    QImage m_page;
    QImage m_background;
    QPaintDevice* m_canvas = nullptr;
    QImage m_pageBitmap;
    QImage m_windowBitmap;
};

// The page view of the run: the program entry creates it after the renderer.
extern GFView* gGFView;
