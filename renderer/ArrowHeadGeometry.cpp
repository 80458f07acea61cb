#include "renderer/ArrowHeadGeometry.h"

#include <cmath>

ArrowOutline ArrowHeadGeometry(bool forwardBarbs, double w, double x1, double y1, double x2,
                               double y2, const ArrowHeads& heads)
{
    if (std::abs(x2 - x1) < 0.001)
        x2 += 0.001;
    if (std::abs(y2 - y1) < 0.001)
        y2 += 0.001;

    const double length = 3.0 * w;
    const double half = 0.5 * w;
    const double spread = 0.5 * length;
    double barb = 1.0;
    if (heads.Gradient)
        barb = 1.1;
    else if (forwardBarbs)
        barb = 5.0 / 6.0; // (length - half) / length, also for width 0

    const double angle = std::atan2(y1 - y2, x1 - x2);
    const QPointF u(std::cos(angle), std::sin(angle)); // from the end towards the start
    const QPointF n(-u.y(), u.x());
    const QPointF start(x1, y1);
    const QPointF end(x2, y2);

    const QPointF startPlus = heads.AtStart ? start - length * barb * u + spread * n : start + half * n;
    const QPointF startMinus = heads.AtStart ? start - length * barb * u - spread * n : start - half * n;
    const QPointF endPlus = heads.AtEnd ? end + length * barb * u + spread * n : end + half * n;
    const QPointF endMinus = heads.AtEnd ? end + length * barb * u - spread * n : end - half * n;

    ArrowOutline outline;
    outline.Points = {start,
                      startPlus,
                      start - length * u + half * n,
                      end + length * u + half * n,
                      endPlus,
                      end,
                      endMinus,
                      end + length * u - half * n,
                      start - length * u - half * n,
                      startMinus,
                      start};
    outline.StartOffset = -length * u;
    outline.EndOffset = length * u;
    return outline;
}
