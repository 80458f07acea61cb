#pragma once

#include <QtGlobal>

class GF_WachlarzDraw;
struct FrameObject;

// The boxes drawn on the poster page, in drawing order (GF_WachlarzDraw::HitList): the
// connectors find a box's parents in it and the chart window the box under the mouse.

int HitRectCount(const GF_WachlarzDraw& draw);
// The index of the first box of that kind and number; -1 when there is none.
int FindHitRect(const GF_WachlarzDraw& draw, int kind, qint64 number);
// The box at an index; null for -1 and any other index outside the list.
const FrameObject* HitRect(const GF_WachlarzDraw& draw, int index);
