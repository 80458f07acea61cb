#include "windows/Gfviewunit.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "platform/pdf/LargeImage.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HitList.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <system_error>

GFView* gGFView = nullptr;

namespace {

// One axis of the image offset, kept so that the drawn part stays within the page.
double LimitOffset(double offset, double drawn, double image, bool atFit)
{
    if (atFit || offset < 0)
        return 0;
    offset = std::min(offset, image - drawn);
    return offset < 0 ? 0 : offset;
}

} // namespace

GFView::GFView(GF_WachlarzDraw& draw)
    : m_draw(draw)
{
}

void GFView::ResetGeometry()
{
    ImageWidth = m_page.width();
    ImageHeight = m_page.height();
    AspectRatio = ImageHeight > 0 ? ImageWidth / ImageHeight : 1.0;
    WindowAnchor = QPointF(-1, -1);
    ImageAnchor = QPointF(ImageWidth / 2, ImageHeight / 2);
    ImageOffset = QPointF();
    Scale = FitScale = MaxScale = 0;
    AvailWidth = AvailHeight = DrawnWidth = DrawnHeight = 0;
    Centring = QPointF();
}

QString GFView::LoadImages(const QImage* page, const QImage* background)
{
    QString message;
    if (background)
        message = LoadBackground(*background, m_draw.Projekt ? &m_draw.Projekt->Tlo : nullptr);
    if (page) {
        if (page->isNull()) {
            message = QStringLiteral("Error: SHCreateMemStreamObraz");
        } else {
            m_page = *page;
            ResetGeometry();
            // nothing is painted until attached again; the bitmaps wait to be reused
            m_canvas = nullptr;
        }
    }
    return message;
}

QString GFView::LoadBackground(const QImage& background, GF_Tlo* tlo)
{
    return StartLoadingBackground(background, tlo).get();
}

std::future<QString> GFView::StartLoadingBackground(const QImage& background, GF_Tlo* tlo)
{
    const QString failure = QStringLiteral("Error: SHCreateMemStreamTlo");
    const auto written = [failure](const QImage& picture, const QString& file) {
        return file.isEmpty() || picture.save(file, "JPEG") ? QString() : failure;
    };
    if (background.isNull()) {
        std::promise<QString> failed;
        failed.set_value(failure);
        return failed.get_future();
    }
    m_background = background;
    if (tlo)
        tlo->RefreshImage(true);
    const QString file = tlo ? tlo->PreparedImage() : QString();
    try {
        return std::async(std::launch::async, written, m_background, file);
    } catch (const std::system_error&) {
        // no thread to be had: written here
        return std::async(std::launch::deferred, written, m_background, file);
    }
}

bool GFView::SetCanvas(bool reset, QPaintDevice* canvas, int width, int height)
{
    if (m_page.isNull()) {
        m_pageBitmap = QImage();
        m_windowBitmap = QImage();
        return true;
    }
    if (ImageWidth <= 0 || ImageHeight <= 0)
        return false;
    m_canvas = canvas;
    AvailWidth = width - 2 * Margin;
    AvailHeight = height - 2 * Margin;
    FitScale = std::min(AvailWidth / ImageWidth, AvailHeight / ImageHeight);
    if (reset)
        Scale = 0.0001;
    MaxScale = 1.0;
    Clamp();
    ComputeOffsets();
    CreateBitmaps(true);
    return true;
}

void GFView::Clamp()
{
    Scale = std::max(std::min(Scale, MaxScale), FitScale);
}

void GFView::ComputeOffsets()
{
    const double freeX = AvailWidth - ImageWidth * Scale;
    const double freeY = AvailHeight - ImageHeight * Scale;
    Centring = QPointF(freeX > 0 ? freeX / 2 : 0, freeY > 0 ? freeY / 2 : 0);
    DrawnWidth = AvailWidth - 2 * Centring.x();
    DrawnHeight = AvailHeight - 2 * Centring.y();
}

void GFView::CreateBitmaps(bool recentre)
{
    // a bitmap of the size it has is kept: every paint draws it over whole
    const auto bitmap = [](QImage& kept, double w, double h) {
        const QSize size{int(w), int(h)};
        if (w < 1 || h < 1)
            kept = QImage();
        else if (kept.size() != size)
            kept = NewLargeImage(size, QImage::Format_RGB32);
    };
    bitmap(m_pageBitmap, DrawnWidth, DrawnHeight);
    bitmap(m_windowBitmap, AvailWidth, AvailHeight);
    if (recentre) {
        WindowAnchor = QPointF(DrawnWidth / 2, DrawnHeight / 2);
        ImageAnchor = QPointF(ImageWidth / 2, ImageHeight / 2);
    }
}

void GFView::Zoom(bool zoomIn, double x, double y)
{
    if (Scale <= 0)
        return;
    // The offsets as last shown, so that steps without a paint between them do not drift.
    const QPointF shown = m_pageBitmap.isNull() ? ImageOffset : PaintOffsets();
    bool anchored = true;
    if (x > -1 && y > -1)
        WindowAnchor = QPointF(x, y);
    else if (x == -2 && y == -2)
        WindowAnchor = QPointF(DrawnWidth / 2, DrawnHeight / 2);
    else
        anchored = false;
    if (anchored)
        ImageAnchor = WindowAnchor / Scale + shown;
    Scale += zoomIn ? 0.05 : -0.05;
    Clamp();
    ComputeOffsets();
    CreateBitmaps(!anchored);
}

void GFView::ZoomToFit()
{
    Scale = 0;
    Clamp();
    Zoom(false, -1, -1);
}

void GFView::SetView(double scale, QPointF windowAnchor, QPointF imageAnchor)
{
    Scale = scale;
    WindowAnchor = windowAnchor;
    ImageAnchor = imageAnchor;
    Clamp();
    ComputeOffsets();
    CreateBitmaps(false);
}

double GFView::HitTest(double x, double y)
{
    Selected = -1;
    if (Scale <= 0 || m_draw.PreviewZoom <= 0)
        return 1.0;
    const int px = int((x / Scale + ImageOffset.x()) / m_draw.PreviewZoom);
    const int py = int((y / Scale + ImageOffset.y()) / m_draw.PreviewZoom);
    const int count = HitRectCount(m_draw);
    for (int i = 0; i < count; ++i) {
        const FrameObject* box = HitRect(m_draw, i);
        if (box && box->X < px && px < box->X + box->Width && box->Y < py && py < box->Y + box->Height) {
            Selected = i;
            return 0.0;
        }
    }
    return 1.0;
}

void GFView::StartDrag(bool on)
{
    if (!on && Dragging && Scale > 0) {
        // The panned position becomes the anchor, so later repaints keep it.
        ImageOffset = PaintOffsets();
        ImageAnchor = ImageOffset + WindowAnchor / Scale;
        if (WindowAnchor.x() == -1) {
            WindowAnchor = QPointF();
            ImageAnchor = ImageOffset;
        }
    }
    Dragging = on;
    Delta = QPointF();
    SavedOffset = ImageOffset;
}

void GFView::DragDelta()
{
    if (Scale > 0)
        Delta = (DragCurrent - DragStart) / Scale;
}

QPointF GFView::PaintOffsets() const
{
    QPointF offset;
    if (Dragging)
        offset = SavedOffset - Delta;
    else if (WindowAnchor.x() != -1)
        offset = ImageAnchor - WindowAnchor / Scale;
    const bool atFit = Scale == FitScale;
    return QPointF(LimitOffset(offset.x(), DrawnWidth / Scale, ImageWidth, atFit),
                   LimitOffset(offset.y(), DrawnHeight / Scale, ImageHeight, atFit));
}

void GFView::Paint()
{
    if (!m_canvas || m_windowBitmap.isNull() || m_pageBitmap.isNull() || Scale <= 0)
        return;
    m_windowBitmap.fill(Qt::white);
    ImageOffset = PaintOffsets();
    {
        QPainter page(&m_pageBitmap);
        page.setRenderHint(QPainter::SmoothPixmapTransform);
        page.drawImage(QRectF(m_pageBitmap.rect()), m_page,
                       QRectF(ImageOffset, QSizeF(DrawnWidth / Scale, DrawnHeight / Scale)));
        if (const FrameObject* box = HitRect(m_draw, Selected)) {
            const double z = m_draw.PreviewZoom;
            page.setPen(QPen(Qt::red, 2));
            page.setBrush(Qt::NoBrush);
            page.drawRect(QRectF(Scale * (box->X * z - ImageOffset.x()), Scale * (box->Y * z - ImageOffset.y()),
                                 Scale * box->Width * z, Scale * (box->Height * z + 1)));
        }
    }
    const QPoint centring(int(Centring.x()), int(Centring.y()));
    {
        QPainter window(&m_windowBitmap);
        window.drawImage(centring, m_pageBitmap);
        window.setPen(QPen(QColor(192, 192, 192), 2));
        window.drawRect(QRectF(centring + QPoint(1, 1), QSizeF(m_pageBitmap.size()) - QSizeF(1, 1)));
    }
    QPainter canvas(m_canvas);
    const int margin = int(Margin);
    canvas.drawImage(QPoint(margin, margin), m_windowBitmap);
    const double stripTop = m_pageBitmap.height() + Margin + Centring.y();
    const double stripBottom = Margin + m_windowBitmap.height() + Margin + Centring.y() + 1;
    canvas.setPen(QPen(Qt::white, 1));
    canvas.setBrush(Qt::white);
    canvas.drawRect(QRectF(0, stripTop, m_windowBitmap.width() + Margin, stripBottom - stripTop));
    canvas.setPen(QPen(QColor(224, 224, 224), 2));
    const double shadowY = Margin + Centring.y() + m_pageBitmap.height() + 2;
    canvas.drawLine(QPointF(Margin + Centring.x() - 2, shadowY),
                    QPointF(Margin + Centring.x() + m_pageBitmap.width(), shadowY));
}

void GFView::ReleasePageImage()
{
    m_page = QImage();
}

void GFView::ReleaseBackgroundImage()
{
    m_background = QImage();
}
