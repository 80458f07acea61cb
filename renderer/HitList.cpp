#include "renderer/HitList.h"

#include "renderer/Gfwachlarzdraw.h"

int HitRectCount(const GF_WachlarzDraw& draw)
{
    return int(draw.HitList.size());
}

int FindHitRect(const GF_WachlarzDraw& draw, int kind, qint64 number)
{
    for (int i = 0; i < HitRectCount(draw); ++i) {
        const FrameObject& frame = draw.HitList[size_t(i)];
        if (frame.Kind == kind && frame.Number == number)
            return i;
    }
    return -1;
}

const FrameObject* HitRect(const GF_WachlarzDraw& draw, int index)
{
    if (index < 0 || index >= HitRectCount(draw))
        return nullptr;
    return &draw.HitList[size_t(index)];
}
