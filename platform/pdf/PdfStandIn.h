#pragma once

#include <QImage>

#include <cstddef>

// A photograph reaches Qt's PDF writer as a stand-in: a picture of three pixels that carries
// its id between two marks. The finishing pass finds the stand-ins among the images Qt wrote
// and puts the photograph's JPEG bytes in their place. A PDF image fills the unit square
// whatever its pixel count, so the photograph lands where the stand-in was drawn.

constexpr int kStandInWidth = 3;
constexpr int kStandInHeight = 1;

// The stand-in of a picture id (1 to 2^24 - 1).
QImage MakeStandIn(int id);

// The picture id a stand-in's pixels carry (red, green, blue, a byte each, row by row), or 0
// when they are not a stand-in's.
int StandInId(const unsigned char* rgb, std::size_t size);
