/*
 * Checks the settings store, where one call per value either writes or reads depending on a flag.
 * Values are kept as Section_Key=value lines and saved as UTF-16 with a byte-order mark and CR LF.
 * Tests cover the exact bytes of a file, round trips of every value kind, line breaks in one-line
 * text and reals across locales. They also cover how integers and flags parse, how keys are looked
 * up, files that are cut or are not settings text, and a failed save. Most tests write with one
 * store, save, and read with a fresh store loaded from the file.
 */
#include "foundation/Pp_settings.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The section that every key in these tests is written under.
const QString kSection = QStringLiteral("Project");

// Writes raw lines as a settings file and loads them into a store.
PP_Settings StoreOf(const QTemporaryDir& dir, const QStringList& lines)
{
    PP_Settings writer;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        QString value = line.mid(eq + 1);
        PP_Settings::ExchangeString(writer, false, line.left(eq).section(u'_', 0, 0),
                                    line.left(eq).section(u'_', 1), value);
    }
    const QString file = dir.filePath(QStringLiteral("s.jwq"));
    // EXPECT is used in place of ASSERT because googletest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(writer.SaveToFile(file));
    PP_Settings store;
    EXPECT_TRUE(store.LoadFromFile(file));
    return store;
}

TEST(Settings, FileIsUtf16WithBomAndCrLf)
{
    QTemporaryDir dir;
    PP_Settings store;
    QString name = QStringLiteral("Księga");
    bool flag = true;
    // The key's trailing spaces are dropped, and true is written as 1.
    PP_Settings::ExchangeString(store, false, kSection, QStringLiteral("Name  "), name);
    PP_Settings::ExchangeBool(store, false, kSection, QStringLiteral("Flag"), flag);
    const QString file = dir.filePath(QStringLiteral("a.jwq"));
    ASSERT_TRUE(store.SaveToFile(file));

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString expected = QStringLiteral("Project_Name=Księga\r\nProject_Flag=1\r\n");
    // The byte-order mark FF FE is followed by the text's raw UTF-16 units.
    QByteArray want("\xFF\xFE", 2);
    want.append(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2);
    EXPECT_EQ(bytes, want);
}

TEST(Settings, RoundTripOfEveryKind)
{
    QTemporaryDir dir;
    QString text = QStringLiteral("jeden wiersz = z równością");
    // The text mixes CR LF, a lone CR and a lone LF.
    QString multi = QStringLiteral("a\r\nb\rc\nd");
    int number = -42;
    qint64 big = std::numeric_limits<qint64>::max();
    bool flag = true;
    double real = 29.7;
    double tiny = 0.00001;
    PP_Settings out;
    PP_Settings::ExchangeString(out, false, kSection, QStringLiteral("Text"), text);
    PP_Settings::ExchangeText(out, false, kSection, QStringLiteral("Multi"), multi);
    PP_Settings::ExchangeInt(out, false, kSection, QStringLiteral("Int"), number);
    PP_Settings::ExchangeInt64(out, false, kSection, QStringLiteral("Big"), big);
    PP_Settings::ExchangeBool(out, false, kSection, QStringLiteral("Bool"), flag);
    PP_Settings::ExchangeFloat(out, false, kSection, QStringLiteral("Real"), real);
    PP_Settings::ExchangeFloat(out, false, kSection, QStringLiteral("Tiny"), tiny);
    // Each line break of any kind is stored as #@#, the decimal separator of a real as #, and a
    // small real in exponent form: 29.7 becomes 29#7 and 0.00001 becomes 1E-5.
    EXPECT_TRUE(out.Lines().contains(QStringLiteral("Project_Multi=a#@#b#@#c#@#d")));
    EXPECT_TRUE(out.Lines().contains(QStringLiteral("Project_Real=29#7")));
    EXPECT_TRUE(out.Lines().contains(QStringLiteral("Project_Tiny=1E-5")));
    const QString file = dir.filePath(QStringLiteral("b.jwq"));
    ASSERT_TRUE(out.SaveToFile(file));

    PP_Settings in;
    ASSERT_TRUE(in.LoadFromFile(file));
    QString text2, multi2;
    int number2 = 0;
    qint64 big2 = 0;
    bool flag2 = false;
    double real2 = 0, tiny2 = 0;
    PP_Settings::ExchangeString(in, true, kSection, QStringLiteral("Text"), text2);
    PP_Settings::ExchangeText(in, true, kSection, QStringLiteral("Multi"), multi2);
    PP_Settings::ExchangeInt(in, true, kSection, QStringLiteral("Int"), number2);
    PP_Settings::ExchangeInt64(in, true, kSection, QStringLiteral("Big"), big2);
    PP_Settings::ExchangeBool(in, true, kSection, QStringLiteral("Bool"), flag2);
    PP_Settings::ExchangeFloat(in, true, kSection, QStringLiteral("Real"), real2);
    PP_Settings::ExchangeFloat(in, true, kSection, QStringLiteral("Tiny"), tiny2);
    EXPECT_EQ(text2, text);
    // Read back, every break comes out as CR LF.
    EXPECT_EQ(multi2, QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(number2, number);
    EXPECT_EQ(big2, big);
    EXPECT_TRUE(flag2);
    EXPECT_DOUBLE_EQ(real2, 29.7);
    EXPECT_DOUBLE_EQ(tiny2, 0.00001);

    // Writing again what was read gives the same lines.
    PP_Settings again;
    PP_Settings::ExchangeString(again, false, kSection, QStringLiteral("Text"), text2);
    PP_Settings::ExchangeText(again, false, kSection, QStringLiteral("Multi"), multi2);
    // Only Text and Multi are written again, and they match the first two lines of the first
    // store.
    EXPECT_EQ(again.Lines(), out.Lines().mid(0, 2));
}

TEST(Settings, LineBreaksInAOneLineTextAddNoSetting)
{
    // A text from a data file could otherwise plant a line that a later setting reads first.
    QTemporaryDir dir;
    PP_Settings out;
    QString text = QStringLiteral("a\r\nProject_Flag=0\rb\nc");
    bool flag = true;
    PP_Settings::ExchangeString(out, false, kSection, QStringLiteral("Text"), text);
    PP_Settings::ExchangeBool(out, false, kSection, QStringLiteral("Flag"), flag);
    // Each line break becomes a space, so the planted Project_Flag=0 stays inside the Text value
    // and the file has a single Flag line.
    EXPECT_EQ(out.Lines(), (QStringList{QStringLiteral("Project_Text=a Project_Flag=0 b c"), QStringLiteral("Project_Flag=1")}));
    const QString file = dir.filePath(QStringLiteral("n.jwq"));
    ASSERT_TRUE(out.SaveToFile(file));

    PP_Settings in;
    ASSERT_TRUE(in.LoadFromFile(file));
    bool read = false;
    PP_Settings::ExchangeBool(in, true, kSection, QStringLiteral("Flag"), read);
    EXPECT_TRUE(read);
}

TEST(Settings, RealsCrossLocales)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.jwq"));
    {
        // Under Polish the decimal comma is stored as #.
        testsupport::ScopedLocale polish(QLocale(QLocale::Polish, QLocale::Poland));
        PP_Settings out;
        double v = 29.7;
        PP_Settings::ExchangeFloat(out, false, kSection, QStringLiteral("W"), v);
        EXPECT_EQ(out.Lines().first(), QStringLiteral("Project_W=29#7"));
        ASSERT_TRUE(out.SaveToFile(file));
    }
    // Read under English, the same file gives 29.7, so the value does not depend on the locale of
    // either run.
    testsupport::ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    PP_Settings in;
    ASSERT_TRUE(in.LoadFromFile(file));
    double v = 0;
    PP_Settings::ExchangeFloat(in, true, kSection, QStringLiteral("W"), v);
    EXPECT_DOUBLE_EQ(v, 29.7);
}

struct ReadCase {
    const char* name;
    QString value;      // stored value; a null text means no line at all
    int expectedInt;
    bool expectedBool;
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, PresentValuesReplaceMissingKeep)
{
    QTemporaryDir dir;
    const ReadCase& c = GetParam();
    PP_Settings store = StoreOf(dir, c.value.isNull() ? QStringList{QStringLiteral("Project_Other=1")}
                                                      : QStringList{QStringLiteral("Project_I=") + c.value,
                                                                    QStringLiteral("Project_B=") + c.value});
    // Starting values of 77 and true show whether a read replaced or kept them.
    int i = 77;
    bool b = true;
    PP_Settings::ExchangeInt(store, true, kSection, QStringLiteral("I"), i);
    PP_Settings::ExchangeBool(store, true, kSection, QStringLiteral("B"), b);
    EXPECT_EQ(i, c.expectedInt);
    EXPECT_EQ(b, c.expectedBool);
}

// A present value replaces the old one even when empty (0 and false). Leading digits are read and
// trailing letters dropped, so "12x" gives 12, and $ marks hex, so "$1F" gives 31. Only "1" reads
// as true. A number outside the int range, even before junk, keeps 77, and a missing line keeps
// both 77 and true.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(ReadCase{"one", QStringLiteral("1"), 1, true},
                      ReadCase{"zero", QStringLiteral("0"), 0, false},
                      ReadCase{"empty", QStringLiteral(""), 0, false},
                      ReadCase{"word", QStringLiteral("true"), 0, false},
                      ReadCase{"trailingJunk", QStringLiteral("12x"), 12, false},
                      ReadCase{"negativeTrailingJunk", QStringLiteral("-12x"), 12, false},
                      ReadCase{"negative", QStringLiteral("-12"), -12, false},
                      ReadCase{"hex", QStringLiteral("$1F"), 31, false},
                      ReadCase{"largest", QStringLiteral("2147483647"), 2147483647, false},
                      ReadCase{"smallest", QStringLiteral("-2147483648"), -2147483647 - 1, false},
                      ReadCase{"overflowKeeps", QStringLiteral("2147483648"), 77, false},
                      ReadCase{"underflowKeeps", QStringLiteral("-2147483649"), 77, false},
                      ReadCase{"farOverflowKeeps", QStringLiteral("99999999999"), 77, false},
                      ReadCase{"overflowBeforeJunkKeeps", QStringLiteral("99999999999x"), 77, false},
                      ReadCase{"smallestWithJunkHasNoUnsignedPrefix", QStringLiteral("-2147483648x"), 77, false},
                      ReadCase{"hexOverflowKeeps", QStringLiteral("$100000000"), 77, false},
                      ReadCase{"missingLine", QString(), 77, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole qint64 range reads, one past either end keeps 77, and trailing junk is dropped as for
// int.
TEST(Settings, Int64ReadsItsWholeRangeAndKeepsWhatDoesNotFit)
{
    QTemporaryDir dir;
    const struct {
        const char* value;
        qint64 expected;
    } cases[] = {
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"4294967296", 4294967296LL},
        {"9223372036854775808", 77},
        {"-9223372036854775809", 77},
        {"12x", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        PP_Settings store = StoreOf(dir, {QStringLiteral("Project_N=") + QString::fromLatin1(c.value)});
        qint64 n = 77;
        PP_Settings::ExchangeInt64(store, true, kSection, QStringLiteral("N"), n);
        EXPECT_EQ(n, c.expected);
    }
}

TEST(Settings, LookupRules)
{
    QTemporaryDir dir;
    // The lines hold a duplicated Name, a section in lower case with a key in upper case, and a
    // value that contains '='.
    PP_Settings store = StoreOf(dir, {QStringLiteral("Project_Name=first"), QStringLiteral("Project_Name=second"),
                                      QStringLiteral("project_CASE=found"), QStringLiteral("Project_Eq=a=b")});
    QString v;
    // The first of two lines with the same key wins.
    PP_Settings::ExchangeString(store, true, kSection, QStringLiteral("Name"), v);
    EXPECT_EQ(v, QStringLiteral("first"));
    // Section and key match regardless of case, and the key's outer spaces are ignored.
    PP_Settings::ExchangeString(store, true, kSection, QStringLiteral("Case   "), v);
    EXPECT_EQ(v, QStringLiteral("found"));
    // The value is everything after the first '='.
    PP_Settings::ExchangeString(store, true, kSection, QStringLiteral("Eq"), v);
    EXPECT_EQ(v, QStringLiteral("a=b"));
    EXPECT_TRUE(store.KeyExists(kSection, QStringLiteral(" Name ")));
    // KeyExists trims the key but not the section, so "Project " with a trailing space finds
    // nothing.
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Project "), QStringLiteral("Name")));

    // The overloads that take a default set it when the key is absent, in place of keeping the
    // value.
    QString withDefault = QStringLiteral("kept");
    PP_Settings::ExchangeString(store, true, kSection, QStringLiteral("Absent"), QStringLiteral("def"), withDefault);
    EXPECT_EQ(withDefault, QStringLiteral("def"));
    int colour = 5;
    PP_Settings::ExchangeIntValue(store, true, kSection, QStringLiteral("Absent"), 9, colour);
    EXPECT_EQ(colour, 9);
    double real = 1.5;
    PP_Settings::ExchangeFloat(store, true, kSection, QStringLiteral("Name"), real); // not a number: kept
    EXPECT_DOUBLE_EQ(real, 1.5);
}

// A cut file reads up to its cut; a file that is no settings text (another encoding, random
// bytes, nothing) is refused rather than read as a file of defaults.
TEST(Settings, BrokenFilesReadWhatTheyCan)
{
    QTemporaryDir dir;
    // The good file is the byte-order mark plus 26 UTF-16 units, 54 bytes in all.
    const QString good = QStringLiteral("Project_A=1\r\nProject_B=2\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(good.utf16()), good.size() * 2);

    // Cutting 3 bytes removes the LF and half the CR, so B=2 still reads. Cutting 5 also halves
    // the '2', leaving "Project_B=", which reads as 0. Cutting 7 reaches the '=', so no B line is
    // left and B keeps -1. Text without the mark still reads, while UTF-8, nothing, a mark alone,
    // an odd byte count and random bytes are refused.
    struct {
        const char* name;
        QByteArray content;
        bool readable;
        int expectedA;
        int expectedB;
    } cases[] = {
        {"cutInsideCharacter", bytes.left(bytes.size() - 3), true, 1, 2},
        {"cutAfterEquals", bytes.left(bytes.size() - 5), true, 1, 0},
        {"cutInsideName", bytes.left(bytes.size() - 7), true, 1, -1},
        {"withoutBom", bytes.mid(2), true, 1, 2},
        {"utf8", good.toUtf8(), false, -1, -1},
        {"empty", QByteArray(), false, -1, -1},
        {"bomOnly", QByteArray("\xFF\xFE", 2), false, -1, -1},
        {"oddGarbage", QByteArray("\x01\x02\x03", 3), false, -1, -1},
        {"randomBytes", QByteArray("\x9f\xd8\x41\x00\x3d\x00\x00\xdc\x7f\x13\x0a\x00", 12), false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        PP_Settings store;
        // A refused file leaves the store empty, so both reads keep -1.
        EXPECT_EQ(store.LoadFromFile(file), c.readable);
        int a = -1, b = -1;
        PP_Settings::ExchangeInt(store, true, kSection, QStringLiteral("A"), a);
        PP_Settings::ExchangeInt(store, true, kSection, QStringLiteral("B"), b);
        EXPECT_EQ(a, c.expectedA);
        EXPECT_EQ(b, c.expectedB);
    }

    PP_Settings store;
    // A missing file is refused and leaves no lines.
    EXPECT_FALSE(store.LoadFromFile(dir.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(store.Lines().isEmpty());
}

TEST(Settings, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("keep.jwq"));
    PP_Settings first;
    QString v = QStringLiteral("old");
    PP_Settings::ExchangeString(first, false, kSection, QStringLiteral("V"), v);
    ASSERT_TRUE(first.SaveToFile(file));

    PP_Settings second;
    v = QStringLiteral("new");
    PP_Settings::ExchangeString(second, false, kSection, QStringLiteral("V"), v);
    // Saving into a folder that does not exist fails and sets LastError.
    EXPECT_FALSE(second.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.jwq"))));
    EXPECT_FALSE(second.LastError.isEmpty());

    PP_Settings check;
    // The file saved first still holds the old value.
    ASSERT_TRUE(check.LoadFromFile(file));
    QString read;
    PP_Settings::ExchangeString(check, true, kSection, QStringLiteral("V"), read);
    EXPECT_EQ(read, QStringLiteral("old"));
}

} // namespace
