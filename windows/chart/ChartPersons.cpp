#include "windows/chart/ChartPersons.h"

#include "foundation/Utilfunction.h"
#include "foundation/Zqosoba.h"

int ChildCount(const ZQ_Baza& persons)
{
    int count = 0;
    for (int i = 0; i < persons.Count(); ++i)
        count += persons.At(i).Type == 3 ? 1 : 0;
    return count;
}

bool RemoveChartPerson(ZQ_Baza& persons, qint64 number, int kind)
{
    const ZQ_Osoba* target = persons.Find(number, kind);
    if (!target)
        return false;
    ZQ_Baza kept;
    for (int i = 0; i < persons.Count(); ++i) {
        if (&persons.At(i) != target)
            kept.Add(persons.At(i));
    }
    persons = kept;
    return true;
}

void RenumberChildren(ZQ_Baza& persons)
{
    qint64 number = 0;
    for (int i = 0; i < persons.Count(); ++i) {
        if (persons.At(i).Type == 3)
            persons.At(i).Numer = ++number;
    }
}

QString PaperSizeName(int widthMm, int heightMm, bool parentheses)
{
    struct Paper {
        int Width;
        int Height;
        const char* Name;
    };
    static const Paper kPapers[] = {{1189, 841, "A0"}, {841, 594, "A1"}, {594, 420, "A2"}, {420, 297, "A3"}};
    for (const Paper& paper : kPapers) {
        if (paper.Width == widthMm && paper.Height == heightMm) {
            const QString name = QString::fromLatin1(paper.Name);
            return parentheses ? u'(' + name + u')' : name;
        }
    }
    return QString();
}

QString PosterSizeText(double widthCm, double heightCm)
{
    const int w = int(widthCm * 10 + 0.5);
    const int h = int(heightCm * 10 + 0.5);
    return FormatNumber(widthCm, 2) + QStringLiteral("cm x ") + FormatNumber(heightCm, 2) + QStringLiteral(" cm ")
           + PaperSizeName(w, h, true);
}
