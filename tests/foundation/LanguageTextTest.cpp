#include "foundation/LangManager.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Keys written as literals in the program's sources: LangText("KEY"), GetText(QStringLiteral("KEY")),
// Format(QStringLiteral("KEY"), ...).
QSet<QString> KeysUsedInSources()
{
    static const QRegularExpression use(QStringLiteral(
        R"re((?:LangText\(\s*"|(?:GetText|Format)\(\s*QStringLiteral\(\s*")([A-Z][A-Z0-9_]*)")re"));
    QSet<QString> keys;
    for (const char* folder : {"platform", "foundation", "genealogy", "renderer", "windows"}) {
        QDirIterator it(QStringLiteral(LM_SOURCE_DIR "/") + QString::fromLatin1(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (auto m = use.globalMatch(source); m.hasNext();)
                keys.insert(m.next().captured(1));
        }
    }
    return keys;
}

class BuiltInText : public ::testing::Test {
protected:
    void SetUp() override { lang.Load(BuiltInLanguageLines(), QStringLiteral("PL")); }
    PP_LangManager lang;
};

TEST_F(BuiltInText, EveryKeyTheCodeUsesHasEveryLanguage)
{
    const QSet<QString> used = KeysUsedInSources();
    ASSERT_FALSE(used.isEmpty());
    // English writes no abbreviation after a year.
    const QSet<QString> emptyInEnglish{QStringLiteral("LABEL_SKROT_ROK")};
    for (const QString& key : used) {
        EXPECT_FALSE(lang.GetTextIn(key, QStringLiteral("PL")).isEmpty()) << "no PL text: " << qPrintable(key);
        if (emptyInEnglish.contains(key))
            continue;
        for (const char* language : {"EN", "DE", "ES"}) {
            EXPECT_FALSE(lang.GetTextIn(key, QString::fromLatin1(language)).isEmpty())
                << "no " << language << " text: " << qPrintable(key);
        }
    }
}

TEST_F(BuiltInText, EveryKeyIsWellFormedAndDefinedOnce)
{
    // Duplicates across the parts of the text would silently merge.
    QStringList messages;
    PP_LangManager merged;
    merged.MessageSink = [&](const QString& m) { messages << m; };
    merged.OpenAndMerge(QString(), BuiltInLanguageLines());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'\n'));

    const QStringList keys = lang.Keys();
    EXPECT_GT(keys.size(), 10);
    for (const QString& key : keys) {
        const QString type = lang.GetKeyType(key);
        EXPECT_TRUE(type == u"MSG" || type == u"UI") << qPrintable(key);
        EXPECT_FALSE(lang.GetTextIn(key, QStringLiteral("PL")).isEmpty()) << qPrintable(key);
        for (const char* other : {"DE", "ES"}) {
            const QString text = lang.GetTextIn(key, QString::fromLatin1(other));
            EXPECT_TRUE(text.isEmpty() || text.startsWith(u'$')) << "unreviewed text must carry $: " << qPrintable(key);
        }
    }
}

} // namespace
