#pragma once

#include <QString>
#include <QtGlobal>

class GF_WachlarzDraw;
class GF_WachlarzProjekt;
class ZQ_Baza;
class ZQ_Osoba;

// Kinds of poster boxes besides the two sides (1, 2) and the children (3).
constexpr int kChildKind = 3;
constexpr int kUnionKind = 10;

// Sex codes of the poster: 0 woman, 1 man, 2 not given; -1 marks the union box.
inline bool IsSexUnknown(int sex) { return sex == 2; }
inline int SexFromFlag(bool flag) { return flag ? 1 : 0; }

// The program's avatar picture of a sex; "" for a sex not given.
QString AvatarFile(int sex);
// Whether boxes show avatars: those without a photograph when photographs are shown, or every
// box when avatars alone are.
bool BoxesShowAvatars(const GF_WachlarzProjekt& project);

// The first child (kind 3) of that number in base order; null when none.
const ZQ_Osoba* FindChild(const ZQ_Baza& base, qint64 number);

// How many persons of the base are of that kind.
int CountOfKind(const ZQ_Baza& base, int kind);

// The union box's text: a blank, then the marriage date and place with a blank between them.
QString MarriageText(const ZQ_Osoba& person);

// Whether an ancestor's box stands above an ancestor met again on its side of the chart:
// that person's ancestors are shown at the first placing, so the box is left out.
bool AboveRepeatedAncestor(const ZQ_Baza& base, qint64 number, int kind);

// Whether the box of that number and kind counts as showing a picture when the chart decides
// its top spacing: never with pictures off, always when avatars stand in for missing photos,
// otherwise when the person's first photo exists.
bool PersonHasPicture(const GF_WachlarzDraw& draw, qint64 number, int kind);

// Draws one poster box: its fill by sex (flat or gradient), frame, mourning mark, number
// badge, photo or avatar and fitted text (for an ancestor met again, with the number of its
// first placing), and enters it in the hit list (not the union box,
// not the blank template). sexHint is the sex the box's place implies, generation 0 a child,
// number -1 with kind 3 the add-a-child placeholder. A box of a missing person that an
// export skips is neither drawn nor entered.
void DrawPersonBox(GF_WachlarzDraw& draw, double x, double y, double width, double height,
                   int sexHint, int generation, int number, int kind);
