#include "platform/pdf/PdfStandIn.h"

namespace {

// Neither mark is grey, so Qt writes the stand-in in RGB as it is.
constexpr QRgb kOpening = 0xFF4C4D50;
constexpr QRgb kClosing = 0xFF53544E;

bool IsMark(const unsigned char* rgb, QRgb mark)
{
    return rgb[0] == qRed(mark) && rgb[1] == qGreen(mark) && rgb[2] == qBlue(mark);
}

} // namespace

QImage MakeStandIn(int id)
{
    QImage standIn(kStandInWidth, kStandInHeight, QImage::Format_RGB32);
    standIn.setPixel(0, 0, kOpening);
    standIn.setPixel(1, 0, qRgb((id >> 16) & 0xFF, (id >> 8) & 0xFF, id & 0xFF));
    standIn.setPixel(2, 0, kClosing);
    return standIn;
}

int StandInId(const unsigned char* rgb, std::size_t size)
{
    if (size != 3 * kStandInWidth * kStandInHeight || !IsMark(rgb, kOpening)
        || !IsMark(rgb + 6, kClosing))
        return 0;
    return (rgb[3] << 16) | (rgb[4] << 8) | rgb[5];
}
