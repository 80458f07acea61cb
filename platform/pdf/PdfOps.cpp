#include "platform/pdf/PdfOps.h"

QPen ToQPen(const PdfStroke& stroke)
{
    QPen pen(stroke.Color);
    pen.setWidthF(stroke.Width);
    pen.setCosmetic(stroke.Width <= 0.0);
    switch (stroke.Cap) {
    case 1:
        pen.setCapStyle(Qt::RoundCap);
        break;
    case 2:
        pen.setCapStyle(Qt::SquareCap);
        break;
    default:
        pen.setCapStyle(Qt::FlatCap);
        break;
    }
    switch (stroke.Join) {
    case 1:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case 2:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    default:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    }
    pen.setMiterLimit(10.0);
    if (stroke.DashOn > 0.0 && stroke.DashOff > 0.0) {
        // Qt counts dashes in pen widths; a hairline counts in points
        const double unit = stroke.Width > 0.0 ? stroke.Width : 1.0;
        pen.setDashPattern({stroke.DashOn / unit, stroke.DashOff / unit});
    }
    return pen;
}

QImage PdfPicture::Pixels() const
{
    return Jpeg.isEmpty() ? Image : QImage::fromData(Jpeg, "JPEG");
}
