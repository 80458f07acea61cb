/*
 * Checks that AddFromVX turns a VX_Osoba, an optional marriage and an optional photo into a poster
 * person of the project under the "ostrelle" edition. The first call copies the fields and the
 * picture file; the second, without marriage or photo, must leave the photo list and marriage date
 * empty.
 */
#include "genealogy/PosterPersons.h"

#include "foundation/ProjectTestFixture.h"
#include "genealogy/VxModel.h"

#include <QFileInfo>

namespace {

class PosterPersons : public projecttest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // Selects the edition after the base fixture has set up the project.
        UseEdition("ostrelle");
    }
};

TEST_F(PosterPersons, AddFromVXCopiesThePersonAndItsPhoto)
{
    project->KsiegaFileName = QStringLiteral("Nowakowie.qzq");
    VX_Rodzina marriage;
    marriage.MarriageDate = Date("#100001925");
    marriage.MarriagePlace = QStringLiteral("Tarnów");
    VX_Osoba person;
    person.Id = 12;
    person.GivenNames = QStringLiteral("Jan");
    person.Surname = QStringLiteral("Nowak");
    person.Sex = 1;
    person.BirthDate = Date("#200001900");
    person.BirthPlace = QStringLiteral("Kraków");
    person.Deceased = 2;
    person.BurialPlace = QStringLiteral("Rakowice");
    QTemporaryDir source;
    const QString photo = source.filePath(QStringLiteral("Jan.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpg");
    file.close();

    // The first call passes the marriage, number 2 and the photo; the second passes neither, with
    // number 3.
    AddFromVX(project->Persons, person, &marriage, 2, 1, photo);
    AddFromVX(project->Persons, person, nullptr, 3, 1, QString());
    ASSERT_EQ(project->Persons.Count(), 2);
    const ZQ_Osoba& p = project->Persons.At(0);
    EXPECT_EQ(p.VxId, 12);
    EXPECT_EQ(p.Numer, 2);
    EXPECT_EQ(p.UrData.Qualifier, '2');
    EXPECT_TRUE(p.Zg);
    // The burial place is expected in PochMsc and the marriage place in ZwMsc.
    EXPECT_EQ(p.PochMsc, QStringLiteral("Rakowice"));
    EXPECT_EQ(p.ZwMsc, QStringLiteral("Tarnów"));
    // The photo is listed under a lowercase name with a local_ prefix, and the copy must exist
    // where PhotoPath(false) points.
    EXPECT_EQ(p.Zdjecia, QStringList{QStringLiteral("local_jan.jpg")});
    EXPECT_TRUE(QFileInfo::exists(p.PhotoPath(false)));
    EXPECT_TRUE(project->Persons.At(1).Zdjecia.isEmpty());
    EXPECT_TRUE(project->Persons.At(1).ZwData.IsEmpty());
}

} // namespace
