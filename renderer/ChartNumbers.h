#pragma once

#include <QString>
#include <QtGlobal>

struct QJ_Page;

// Asks GenerationCaption for the characters of every caption.
constexpr int kAllCaptionCharacters = -100;

// True when the ancestor number stands on the chart page: it is the page's root, lies in its
// top row, or its father line (2n, 4n, ...) reaches the top row without leaving the page's
// range. A number whose doubling would pass the 64-bit range is on no page.
bool AncestorNumberInRange(const QJ_Page& page, qint64 number);

// The caption in parentheses of a generation for the person with that ancestor number
// (proband or siblings, parents, grandparents and great-grandparents by side); empty for
// other generations. kAllCaptionCharacters gives every caption's characters instead.
QString GenerationCaption(int generation, qint64 number);
