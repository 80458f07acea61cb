#pragma once

#include <QByteArray>

#include <functional>

// A synthetic GEDCOM 5.5.1 file in UTF-8: persons with names (Polish letters included), sex,
// birth and death with dates and places, occupations, further events, citations and notes
// continued by CONC and CONT lines; families with husband, wife, marriage and children.
// Family f joins persons 2f and 2f+1; the persons after the couples are spread over the
// families as children. Person n (from 1) is "@In@" unless individualNumber gives another
// number for it.
inline QByteArray GenerateGedcom(int persons, int families,
                                 const std::function<qint64(int)>& individualNumber = [](int n) { return qint64(n); })
{
    const auto individual = [&individualNumber](int n) {
        return "@I" + QByteArray::number(individualNumber(n)) + '@';
    };
    static const char* const kGiven[] = {"Jan", "Anna", "Józef", "Łucja", "Stanisław", "Zofia", "Wojciech", "Małgorzata"};
    static const char* const kSurnames[] = {"Kowalski", "Nowak", "Wiśniewski", "Wójcik", "Kamińska", "Lewandowski", "Zieliński", "Szymańska"};
    static const char* const kPlaces[] = {"Kraków, małopolskie, Polska", "Poznań", "Łódź", "Gdańsk", "Wrocław"};
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

    QByteArray out;
    out.reserve(qsizetype(persons) * 420 + qsizetype(families) * 160);
    out += "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n1 LANG Polish\n";
    out += "0 @S1@ SOUR\n1 TITL Księgi metrykalne parafii\n1 TEXT Wypis z ksiąg\n2 CONT drugi wiersz\n";
    const int couples = qMin(families, persons / 2);
    for (int p = 0; p < persons; ++p) {
        const bool man = p % 2 == 0;
        out += "0 " + individual(p + 1) + " INDI\n";
        out += QByteArray("1 NAME ") + kGiven[p % 8] + " /" + kSurnames[(p / 8) % 8] + "/\n";
        out += QByteArray("2 GIVN ") + kGiven[p % 8] + "\n";
        out += QByteArray("2 SURN ") + kSurnames[(p / 8) % 8] + "\n";
        out += man ? "1 SEX M\n" : "1 SEX F\n";
        out += "1 BIRT\n2 DATE " + QByteArray::number(1 + p % 28) + " " + kMonths[p % 12] + " "
            + QByteArray::number(1700 + p % 250) + "\n2 PLAC " + kPlaces[p % 5] + "\n";
        if (p % 3 == 0)
            out += "2 SOUR @S1@\n3 PAGE " + QByteArray::number(p % 400) + "\n3 DATA\n4 DATE 1 JAN 1900\n";
        if (p % 2 == 1)
            out += "1 DEAT\n2 DATE ABT " + QByteArray::number(1760 + p % 250) + "\n2 PLAC " + kPlaces[(p + 2) % 5]
                + "\n2 CAUS gruźlica\n";
        out += "1 OCCU rolnik\n";
        if (p % 4 == 0)
            out += "1 EVEN\n2 TYPE Podróż\n2 DATE BET 1800 AND 1810\n2 PLAC Warszawa\n";
        if (p % 5 == 0)
            out += "1 NOTE Notatka o osobie, która mieszkała we wsi i pracowała na roli przez wiele lat\n"
                   "2 CONC , a potem przeniosła się do miasta\n2 CONT Drugi akapit notatki\n2 CONT Trzeci akapit\n";
        if (p < 2 * couples)
            out += "1 FAMS @F" + QByteArray::number(p / 2 + 1) + "@\n";
        else if (families > 0)
            out += "1 FAMC @F" + QByteArray::number((p - 2 * couples) % families + 1) + "@\n";
    }
    for (int f = 0; f < families; ++f) {
        out += "0 @F" + QByteArray::number(f + 1) + "@ FAM\n";
        if (f < couples) {
            out += "1 HUSB " + individual(2 * f + 1) + "\n";
            out += "1 WIFE " + individual(2 * f + 2) + "\n";
        }
        out += "1 MARR\n2 DATE " + QByteArray::number(1 + f % 28) + " " + kMonths[f % 12] + " "
            + QByteArray::number(1720 + f % 250) + "\n2 PLAC " + kPlaces[f % 5] + "\n";
        for (int c = 2 * couples + f; c < persons; c += families)
            out += "1 CHIL " + individual(c + 1) + "\n";
    }
    out += "0 TRLR\n";
    return out;
}
