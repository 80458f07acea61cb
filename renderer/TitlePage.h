#pragma once

#include <QByteArray>
#include <QString>

class GF_WachlarzDraw;

// Where the ornament or the user's picture of AddTitlePicture comes from: the template
// shape's bytes (types 1 to 7) or the picture file (type 8); both empty for none.
struct TitlePictureSource {
    QByteArray Bytes;
    QString File;
};
TitlePictureSource TitlePicture(const GF_WachlarzDraw& draw, int type, const QString& file);

// The ornament (types 1 to 7) or the user's picture file (type 8) added to the document, as
// the title page and the poster show it; 0 when there is none or it cannot be read.
int AddTitlePicture(GF_WachlarzDraw& draw, int type, const QString& file);

// The subtitle of the title page: the project's subtitle with the proband's name put in,
// the maiden name, the siblings note and the "&" of a couple each starting a line.
QString TitleSubtitleText(const GF_WachlarzDraw& draw);

// Draws the title page on the selected page: the ornament or the user's picture at the top,
// the title and subtitle centred on the page below it, and at the bottom right the motto
// above two short lines ("#DATA#" there is today's date; a line that is only a label, as
// "Autor:" without an author, keeps its place empty). Leaves alignment, font and colour as set.
void DrawTitlePage(GF_WachlarzDraw& draw);
