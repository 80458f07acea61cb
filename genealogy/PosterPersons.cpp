#include "genealogy/PosterPersons.h"

#include "foundation/Zqosoba.h"
#include "genealogy/VxModel.h"

void AddFromVX(ZQ_Baza& base, const VX_Osoba& person, const VX_Rodzina* family, qint64 number, int type,
               const QString& photoSource)
{
    ZQ_Osoba p;
    p.VxId = person.Id;
    p.Numer = number;
    p.Type = type;
    p.Imie = person.GivenNames;
    p.Nazwisko = person.Surname;
    p.Rodowe = person.MaidenName;
    p.Plec = person.Sex;
    p.UrData = person.BirthDate;
    p.UrMsc = person.BirthPlace;
    p.Zg = person.Deceased != 0;
    p.ZgData = person.DeathDate;
    p.ZgMsc = person.DeathPlace;
    p.PochMsc = person.BurialPlace;
    if (family) {
        p.ZwData = family->MarriageDate;
        p.ZwMsc = family->MarriagePlace;
    }
    p.AddPhoto(ImportPersonPhoto(photoSource));
    base.Add(p);
}
