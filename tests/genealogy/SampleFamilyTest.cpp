// The sample family ships twice, as a Trevmoor data file and as its GEDCOM twin; a new user may
// start a first book from either, so both must hold the same family.
#include "genealogy/Gedcom.h"

#include "VxTestSupport.h"

#include <QFileInfo>

#include <map>
#include <set>
#include <string>

namespace {

// Trevmoor qualifiers that GEDCOM has no word for: the twin writes the nearest GEDCOM date,
// and the GEDCOM reader turns it into the stored text given here.
struct DateDifference {
    int person;                 // Trevmoor id
    bool death;                 // false: the birth date
    const char* trevmoor;
    const char* gedcom;
    const char* reason;
};

const DateDifference kDateDifferences[] = {
    {10, false, "#A00001962", "#700001962", "probably about: written EST, which reads as about"},
    {28, false, "#A00001868", "#700001868", "probably about: written EST, which reads as about"},
    {21, false, "#600001895", "#700001895", "the second about qualifier: ABT gives the usual one"},
    {23, true, "#800001940#00001945", "#400001940#00001945", "from about ... to about: BET ... AND"},
    {26, false, "#000001865#00001867", "#400001865#00001867", "from about ... to: BET ... AND"},
    {20, true, "#900001980", "#500001980", "to about: TO, without the about"},
    {27, false, "#900001870", "#500001870", "to about: TO, without the about"},
};

// The one union GEDCOM cannot carry whole: an informal union (no MARR) that ended otherwise than
// by divorce or annulment. The twin keeps its start and end as EVEN records with a TYPE, which
// the conversion does not take over.
const int kInformalUnion = 4;

class SampleFamily : public vxtest::DatabaseTest {
protected:
    SampleFamily() { gGedcom = &reader; }
    ~SampleFamily() override { gGedcom = nullptr; }

    void SetUp() override
    {
        // Second given names on, as after start-up; the place list in use, so that places
        // read in full as the GEDCOM file writes them.
        for (VX_Baza* b : {&base, &twin}) {
            b->UsePlaceList = true;
            b->SecondGivenNames = true;
        }
        ASSERT_TRUE(base.OpenDataFile(QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8"), true, QString()))
            << base.LastError.toStdString();
        ASSERT_TRUE(twin.OpenDataFile(QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.ged"), true, QString()))
            << twin.LastError.toStdString();
        ASSERT_TRUE(twin.IsGedcomSource());
        // The twin's references follow the Trevmoor ids: @I7@ is person 7.
        for (int i = 0; i < base.PersonCount(); ++i) {
            const VX_Osoba& person = base.PersonAt(i);
            const VX_Osoba* other = twin.FindPerson(-1, QStringLiteral("I%1").arg(person.Id));
            ASSERT_NE(other, nullptr) << "no GEDCOM person I" << person.Id;
            twinId[person.Id] = other->Id;
        }
    }

    int TwinId(int trevmoorId) const
    {
        const auto it = twinId.find(trevmoorId);
        return it == twinId.end() ? -1 : it->second;
    }

    // The picture file of a photo id, as the book would open it.
    static QString PhotoFile(VX_Baza& db, int photoId)
    {
        const VX_Miltimedia* photo = db.FindPhoto(photoId);
        return photo ? QFileInfo(db.ResolveMediaPath(photo->Path)).canonicalFilePath() : QString();
    }

    VX_Baza twin;
    GED_Gedcom reader;
    std::map<int, int> twinId;
};

TEST_F(SampleFamily, BothFilesHoldTheSamePersons)
{
    EXPECT_EQ(base.PersonCount(), 40);
    EXPECT_EQ(twin.PersonCount(), base.PersonCount());
    std::set<int> matched;
    for (const auto& [from, to] : twinId)
        EXPECT_TRUE(matched.insert(to).second) << "two persons for one GEDCOM person " << to;

    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& p = base.PersonAt(i);
        const VX_Osoba& g = *twin.FindPerson(TwinId(p.Id));
        SCOPED_TRACE("person " + std::to_string(p.Id));
        EXPECT_EQ(g.GivenNames, p.GivenNames);
        EXPECT_EQ(g.Surname, p.Surname);
        // The GEDCOM reader takes the surname as the maiden name when none is given.
        EXPECT_EQ(g.MaidenName, p.MaidenName.isEmpty() ? p.Surname : p.MaidenName);
        EXPECT_EQ(g.Sex, p.Sex);
        EXPECT_EQ(g.Deceased, p.Deceased);
        EXPECT_EQ(g.BirthPlace, p.BirthPlace);
        EXPECT_EQ(g.DeathPlace, p.DeathPlace);
        EXPECT_EQ(g.BurialPlace, p.BurialPlace);

        for (bool death : {false, true}) {
            const QString trevmoor = (death ? p.DeathDate : p.BirthDate).FormatStored();
            const QString gedcom = (death ? g.DeathDate : g.BirthDate).FormatStored();
            const DateDifference* difference = nullptr;
            for (const DateDifference& d : kDateDifferences)
                if (d.person == p.Id && d.death == death)
                    difference = &d;
            if (difference) {
                SCOPED_TRACE(difference->reason);
                EXPECT_EQ(trevmoor, QString::fromLatin1(difference->trevmoor));
                EXPECT_EQ(gedcom, QString::fromLatin1(difference->gedcom));
            } else {
                EXPECT_EQ(gedcom, trevmoor) << (death ? "death" : "birth");
            }
        }
    }
}

TEST_F(SampleFamily, BothFilesHoldTheSameUnions)
{
    EXPECT_EQ(base.FamilyCount(), 17);
    ASSERT_EQ(twin.FamilyCount(), base.FamilyCount());
    for (int i = 0; i < base.FamilyCount(); ++i) {
        const VX_Rodzina& f = base.FamilyAt(i);
        // The twin writes the unions in the Trevmoor order.
        const VX_Rodzina& g = twin.FamilyAt(i);
        SCOPED_TRACE("union " + std::to_string(f.Id));
        EXPECT_EQ(g.Husband, TwinId(f.Husband));
        EXPECT_EQ(g.Wife, TwinId(f.Wife));
        QList<int> children;
        for (int child : f.Children)
            children.append(TwinId(child));
        // Adopted children stay out of both: the twin records an adoption as an ADOP event.
        EXPECT_EQ(g.Children, children);
        EXPECT_EQ(g.UnionType, f.UnionType);
        if (f.Id == kInformalUnion) {
            EXPECT_EQ(f.UnionType, 0);
            EXPECT_EQ(f.EndOfUnion, 3);
            EXPECT_FALSE(f.MarriageDate.IsEmpty());
            EXPECT_EQ(g.EndOfUnion, 0);
            EXPECT_TRUE(g.MarriageDate.IsEmpty());
            EXPECT_TRUE(g.EndDate.IsEmpty());
            continue;
        }
        EXPECT_EQ(g.EndOfUnion, f.EndOfUnion);
        EXPECT_EQ(g.MarriageDate.FormatStored(), f.MarriageDate.FormatStored());
        EXPECT_EQ(g.MarriagePlace, f.MarriagePlace);
        EXPECT_EQ(g.EndDate.FormatStored(), f.EndDate.FormatStored());
        EXPECT_EQ(g.EndPlace, f.EndPlace);
    }
}

TEST_F(SampleFamily, BothFilesShowTheSamePictures)
{
    int photos = 0;
    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& p = base.PersonAt(i);
        const VX_Osoba& g = *twin.FindPerson(TwinId(p.Id));
        SCOPED_TRACE("person " + std::to_string(p.Id));
        ASSERT_EQ(g.DefaultPhoto != -1, p.DefaultPhoto != -1);
        if (p.DefaultPhoto == -1)
            continue;
        ++photos;
        const QString file = PhotoFile(base, p.DefaultPhoto);
        EXPECT_FALSE(file.isEmpty()) << "Trevmoor picture missing";
        EXPECT_EQ(PhotoFile(twin, g.DefaultPhoto), file);
    }
    EXPECT_EQ(photos, 6);

    for (int i = 0; i < base.FamilyCount(); ++i) {
        const VX_Rodzina& f = base.FamilyAt(i);
        const VX_Rodzina& g = twin.FamilyAt(i);
        SCOPED_TRACE("union " + std::to_string(f.Id));
        ASSERT_EQ(g.DefaultPhoto != -1, f.DefaultPhoto != -1);
        if (f.DefaultPhoto == -1)
            continue;
        const QString file = PhotoFile(base, f.DefaultPhoto);
        EXPECT_FALSE(file.isEmpty()) << "Trevmoor picture missing";
        EXPECT_EQ(PhotoFile(twin, g.DefaultPhoto), file);
    }
}

} // namespace
