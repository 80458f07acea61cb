#pragma once

#include <QRectF>

class GF_WachlarzDraw;

// The page flow every section places its blocks through. A page begins with its furniture
// (set-up, background, footer, header), drawn as one saved-state group before anything else;
// then the section's content, which stays inside the page's printable box: between the
// margins of that page, below the header line and above the footer line. A section measures
// a block, asks PlaceBlock where it stands (here, or at the top of a new page), and fits
// what is wider or taller than its room by the block's own policy (TextFit.h).

// The printable box of the selected page, in points; its margins mirrored on the left-hand
// pages of two-sided printing.
QRectF PrintableBox(GF_WachlarzDraw& draw);

// A page that always comes, as a section starts: set up with its background and, with
// headerAndFooter, its footer and header.
void ForcedPage(GF_WachlarzDraw& draw, bool headerAndFooter);

// A page added at the end with its background alone.
void BlankPage(GF_WachlarzDraw& draw);

// Sets up the selected page and draws its furniture as asked, as one saved-state group.
void FurnishPage(GF_WachlarzDraw& draw, bool footer, bool header, bool background, bool backgroundFull);

// Places a block of the height at y: it stays while it ends above the bottom margin, otherwise
// y becomes continueAt on a new page with footer, header and background, and the answer is
// true. A block taller than a whole page from continueAt begins a page of its own only when
// y is below continueAt; the caller then splits it line by line.
bool PlaceBlock(GF_WachlarzDraw& draw, double& y, double height, double continueAt);

// The room below y on the selected page, down to the bottom margin.
double RoomBelow(GF_WachlarzDraw& draw, double y);
