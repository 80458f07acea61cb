#pragma once

#include "genealogy/VxBaza.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

// What a generated Trevmoor data file holds. Photos of persons come first, then those of unions.
struct TrevmoorShape {
    int Persons;
    int Unions;
    int Places;
    int GraveCards;
    int PersonPhotos;
    int UnionPhotos;

    explicit TrevmoorShape(int persons)
        : Persons(qMax(persons, 3)) // a couple and a child at the least
        , Unions(qMax(1, int(qint64(Persons) * 35 / 100)))
        , Places(qMax(1, Persons / 20))
        , GraveCards(Persons / 50)
        , PersonPhotos(qMax(1, Persons * 3 / 20))
        , UnionPhotos(qMax(1, Persons / 20))
    {
    }
    int Photos() const { return PersonPhotos + UnionPhotos; }
};

// A database that reads all a generated file holds: second given names, places, grave cards.
inline std::unique_ptr<VX_Baza> NewTrevmoorBase()
{
    auto base = std::make_unique<VX_Baza>();
    base->SecondGivenNames = true;
    base->UsePlaceList = true;
    base->UseGraveCards = true;
    return base;
}

// The id written for the n-th person, union or photo (each numbered from 1).
using TrevmoorIds = std::function<qint64(int)>;

namespace trevmoorgen {

inline const char* const kMen[] = {"Jan", "Stanisław", "Józef", "Andrzej", "Piotr", "Krzysztof", "Tomasz", "Paweł",
                                   "Michał", "Łukasz", "Wojciech", "Zbigniew"};
inline const char* const kWomen[] = {"Maria", "Anna", "Katarzyna", "Małgorzata", "Agnieszka", "Barbara", "Ewa",
                                     "Zofia", "Helena", "Jadwiga", "Łucja", "Żaneta"};
inline const char* const kSurnames[] = {"Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kamiński", "Lewandowski",
                                        "Zieliński", "Szymański", "Woźniak", "Dąbrowski", "Kozłowski", "Jankowski",
                                        "Mazur", "Krawczyk", "Piotrowski", "Grabowski", "Zając", "Pawłowski"};

inline QByteArray Date(std::mt19937& rng, int year)
{
    static const char qualifiers[] = "1111111237A";
    const char q = qualifiers[rng() % (sizeof(qualifiers) - 1)];
    char text[16];
    std::snprintf(text, sizeof(text), "#%c%02d%02d%04d", q, int(rng() % 28 + 1), int(rng() % 12 + 1), year);
    return text;
}

inline QByteArray Attr(const char* name, const QByteArray& value)
{
    return QByteArray(" ") + name + "=\"" + value + '"';
}

inline QByteArray Attr(const char* name, long long value)
{
    return Attr(name, QByteArray::number(value));
}

} // namespace trevmoorgen

// A consistent family file: union v joins persons 2v-1 and 2v; every other person is the
// child of exactly one union other than the one it is a partner of. Ids are 1, 2, 3 ... of
// each kind unless idOf gives others.
inline bool GenerateTrevmoor(const TrevmoorShape& shape, const QString& path,
                             const TrevmoorIds& idOf = [](int n) { return qint64(n); })
{
    using namespace trevmoorgen;
    std::mt19937 rng(20240611);
    std::vector<std::vector<int>> children(shape.Unions + 1);
    for (int v = 2; v <= shape.Unions; ++v) {
        children[v / 2].push_back(2 * v - 1);
        int w = static_cast<int>((static_cast<long long>(v) * 7919) % shape.Unions) + 1;
        if (w == v)
            w = v % shape.Unions + 1;
        children[w].push_back(2 * v);
    }
    for (int c = 2 * shape.Unions + 1; c <= shape.Persons; ++c)
        children[(static_cast<long long>(c) * 31) % shape.Unions + 1].push_back(c);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    out.reserve(1 << 20);
    auto flush = [&] {
        file.write(out);
        out.clear();
    };
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BazaVX8 Pole1=\"Parafia\" Pole2=\"Wyznanie\">\n";
    out += "  <Miejsca>\n";
    for (int i = 1; i <= shape.Places; ++i) {
        out += "    <Miejsce" + Attr("NAZ", "Miejscowość " + QByteArray::number(i))
            + Attr("MSC", "Miejscowość " + QByteArray::number(i) + ", powiat " + QByteArray::number(i % 300)
                              + ", województwo małopolskie")
            + "/>\n";
    }
    out += "  </Miejsca>\n  <KartyG>\n";
    for (int i = 1; i <= shape.GraveCards; ++i) {
        out += "    <KartaG" + Attr("Dotyczy", QByteArray::number(idOf(i)) + ',' + QByteArray::number(idOf(i + 1)))
            + Attr("CmNazwa", "Cmentarz parafialny") + Attr("CmKwatera", "kw. " + QByteArray::number(i)) + "/>\n";
    }
    out += "  </KartyG>\n  <Osoby>\n";
    for (int id = 1; id <= shape.Persons; ++id) {
        const bool man = id <= 2 * shape.Unions ? (id % 2 == 1) : (rng() % 2 == 0);
        const int year = 1700 + static_cast<int>(rng() % 300);
        QByteArray surname = kSurnames[rng() % std::size(kSurnames)];
        if (!man && surname.endsWith("ski"))
            surname.chop(1), surname += 'a';
        out += "    <Osoba" + Attr("ID", idOf(id)) + Attr("ImiePierwsze", man ? kMen[rng() % 12] : kWomen[rng() % 12])
            + Attr("Nazwisko", surname) + Attr("Plec", man ? 1 : 0) + Attr("Identyfikator", id)
            + Attr("Dataur", Date(rng, year))
            + Attr("Miejsceur", "Miejscowość " + QByteArray::number(rng() % shape.Places + 1));
        if (id % 3 == 0)
            out += Attr("ImieDrugie", man ? kMen[rng() % 12] : kWomen[rng() % 12]);
        if (!man && id % 2 == 0)
            out += Attr("Rodowe", kSurnames[rng() % std::size(kSurnames)]);
        if (year < 1940) {
            out += Attr("Zmarla", 1) + Attr("Datazg", Date(rng, year + 20 + static_cast<int>(rng() % 60)))
                + Attr("Miejscezg", "Miejscowość " + QByteArray::number(rng() % shape.Places + 1));
        }
        if (id <= 2 * shape.Unions)
            out += Attr("ROD", 1) + Attr("ROD_1", idOf((id + 1) / 2));
        if (id % 7 == 0 && id / 7 <= shape.PersonPhotos)
            out += Attr("IdZdjecieDomyslne", idOf(id / 7));
        if (id % 5 == 0)
            out += Attr("Zawodwykonywany", man ? "rolnik" : "gospodyni");
        if (id % 11 == 0)
            out += Attr("Notatki", "Wpis z księgi metrykalnej nr " + QByteArray::number(id % 400));
        out += "/>\n";
        if (out.size() > (1 << 20))
            flush();
    }
    out += "  </Osoby>\n  <Rodziny>\n";
    for (int v = 1; v <= shape.Unions; ++v) {
        out += "    <Rodzina" + Attr("ID", idOf(v)) + Attr("Maz", idOf(2 * v - 1)) + Attr("Zona", idOf(2 * v))
            + Attr("TYPE_F", 1) + Attr("SK_D", Date(rng, 1750 + static_cast<int>(rng() % 250)))
            + Attr("SK_P", "Miejscowość " + QByteArray::number(rng() % shape.Places + 1));
        if (v % 4 == 0)
            out += Attr("IdZdjecieDom", idOf(shape.PersonPhotos + 1 + (v / 4 - 1) % shape.UnionPhotos));
        if (v % 50 == 0)
            out += Attr("END", 2) + Attr("END_D", Date(rng, 1990));
        out += Attr("DZI", static_cast<long long>(children[v].size()));
        for (std::size_t i = 0; i < children[v].size(); ++i)
            out += Attr(("DZI_" + std::to_string(i + 1)).c_str(), idOf(children[v][i]));
        out += "/>\n";
        if (out.size() > (1 << 20))
            flush();
    }
    out += "  </Rodziny>\n  <Zdjecia>\n";
    for (int i = 1; i <= shape.Photos(); ++i) {
        out += "    <Zdjecie" + Attr("ID", idOf(i)) + Attr("Plik", "[#]\\zdjecia\\" + QByteArray::number(i) + ".jpg")
            + "/>\n";
    }
    out += "  </Zdjecia>\n</BazaVX8>\n";
    flush();
    return file.commit();
}
