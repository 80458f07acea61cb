// What royal92.ged and Queen.ged state reaches the database whole: every record also when the
// closing TRLR line is lost, a death without date as one of unknown date, undated unions in
// the place their children give them, and the parents of persons born long ago as deceased.
#include "genealogy/Gedcom.h"

#include "VxTestSupport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace {

class Royal92Records : public vxtest::DatabaseTest {
protected:
    Royal92Records() { gGedcom = &reader; }
    ~Royal92Records() override { gGedcom = nullptr; }

    // The GEDCOM references of the husband, the wife and the children of a union.
    QStringList Members(const VX_Rodzina& family)
    {
        QStringList references;
        for (int id : QList<int>{family.Husband, family.Wife} + family.Children) {
            const VX_Osoba* person = base.FindPerson(id);
            references << (person ? person->GedcomRef : QString());
        }
        return references;
    }

    GED_Gedcom reader;
};

class PublicGedcomRecords : public Royal92Records, public ::testing::WithParamInterface<const char*> {};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(PublicGedcomRecords, WithoutItsTrailerTheFileKeepsItsLastFamily)
{
    LM_REQUIRE_SHARED_FILE(path, GetParam());
    const QByteArray bytes = ReadAll(path);
    const qsizetype trailer = bytes.lastIndexOf("\n0 TRLR");
    ASSERT_GT(trailer, 0);
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.ged"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.left(trailer + 1));
    file.close();

    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    const int persons = base.PersonCount();
    const int families = base.FamilyCount();
    const QStringList last = Members(base.FamilyAt(families - 1));
    const int warnings = base.Warnings.Count;

    ASSERT_TRUE(base.OpenDataFile(cut, false, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), persons);
    ASSERT_EQ(base.FamilyCount(), families);
    EXPECT_EQ(Members(base.FamilyAt(families - 1)), last);
    EXPECT_GT(last.size(), 2);
    // One warning more, which names the last record (where the first warnings are kept as texts).
    EXPECT_EQ(base.Warnings.Count, warnings + 1);
    const QByteArray head = bytes.left(trailer);
    const QByteArray record = head.mid(head.lastIndexOf("\n0 ") + 3).split('\n').constFirst().trimmed();
    if (warnings < VX_LoadWarnings::KeptTexts) {
        EXPECT_TRUE(base.WarningsText().contains(QString::fromLatin1(record) + u',')) << base.WarningsText().toStdString();
    }
}

// The INDI records of a file with a DEAT line but no DATE or PLAC below any of their DEAT lines.
std::vector<QString> DeathsWithoutDateOrPlace(const QByteArray& bytes)
{
    std::map<QString, bool> told; // by reference: a date or place below a DEAT line
    QString reference;
    bool inDeath = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("0 ") || line.startsWith("1 "))
            inDeath = false;
        if (line.startsWith("0 ")) {
            reference = QString::fromLatin1(line.split(' ').value(1));
        } else if (line == "1 DEAT" || line == "1 DEAT Y") {
            inDeath = true;
            told.try_emplace(reference, false);
        } else if (inDeath && (line.startsWith("2 DATE ") || line.startsWith("2 PLAC "))) {
            told[reference] = true;
        }
    }
    std::vector<QString> references;
    for (const auto& [person, withDateOrPlace] : told) {
        if (!withDateOrPlace)
            references.push_back(person);
    }
    return references;
}

TEST_P(PublicGedcomRecords, DeathsWithoutDateAreOfUnknownDate)
{
    LM_REQUIRE_SHARED_FILE(path, GetParam());
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    for (const QString& reference : DeathsWithoutDateOrPlace(ReadAll(path))) {
        const VX_Osoba* person = base.FindPerson(-1, reference);
        ASSERT_NE(person, nullptr) << reference.toStdString();
        EXPECT_TRUE(person->IsDeceased()) << reference.toStdString();
        EXPECT_TRUE(person->DeathDate.IsUnknown()) << reference.toStdString();
    }
}

TEST_P(PublicGedcomRecords, UnionsFollowTheirMarriagesOrElseTheirChildren)
{
    LM_REQUIRE_SHARED_FILE(path, GetParam());
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    int placedByChildren = 0;
    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& person = base.PersonAt(i);
        std::optional<double> last;
        for (int id : person.Families) {
            const VX_Rodzina* family = base.FindFamily(id);
            ASSERT_NE(family, nullptr);
            std::optional<double> key;
            if (family->MarriageDate.IsDated()) {
                key = family->MarriageDate.SortKey();
            } else {
                for (int child : family->Children) {
                    const VXData& birth = base.FindPerson(child)->BirthDate;
                    if (birth.IsDated() && (!key || birth.SortKey() < *key))
                        key = birth.SortKey();
                }
                placedByChildren += key && person.Families.size() > 1;
            }
            if (!key)
                continue;
            if (last) {
                EXPECT_GE(*key, *last) << person.GedcomRef.toStdString();
            }
            last = key;
        }
    }
    EXPECT_GT(placedByChildren, 0);
}

TEST_P(PublicGedcomRecords, ParentsOfPersonsBornMoreThan95YearsAgoAreDeceased)
{
    LM_REQUIRE_SHARED_FILE(path, GetParam());
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    const int lastChildBirthYear = QDate::currentDate().year() - 96;
    int parents = 0;
    for (int f = 0; f < base.FamilyCount(); ++f) {
        const VX_Rodzina& family = base.FamilyAt(f);
        bool oldChild = false;
        for (int id : family.Children) {
            const VXData& birth = base.FindPerson(id)->BirthDate;
            oldChild = oldChild || (birth.Qualifier == '1' && birth.IsDated() && birth.Year() <= lastChildBirthYear);
        }
        for (int id : {family.Husband, family.Wife}) {
            const VX_Osoba* parent = oldChild ? base.FindPerson(id) : nullptr;
            if (!parent)
                continue;
            ++parents;
            EXPECT_TRUE(parent->IsDeceased()) << parent->GedcomRef.toStdString();
        }
    }
    EXPECT_GT(parents, 500);
}

INSTANTIATE_TEST_SUITE_P(Files, PublicGedcomRecords, ::testing::Values("royal92.ged", "Queen.ged"),
                         [](const auto& info) { return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString(); });

TEST_F(Royal92Records, PeterTheGreatsUndatedUnionComesFirstByHisSonOf1690)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    const VX_Osoba* peter = base.FindPerson(-1, QStringLiteral("@I1301@"));
    ASSERT_NE(peter, nullptr);
    ASSERT_EQ(peter->FamilyCount(), 2);
    EXPECT_EQ(Members(*base.FindFamily(peter->FamilyAt(0))).at(1), QStringLiteral("@I1305@"));
    EXPECT_EQ(Members(*base.FindFamily(peter->FamilyAt(1))).at(1), QStringLiteral("@I1302@"));
}

} // namespace
