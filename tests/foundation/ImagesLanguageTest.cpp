#include "foundation/LangManager.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every key that the picture, template and HTTP units look up has all four languages.
TEST(ImagesLanguage, EveryKeyIsInTheBuiltInText)
{
    PP_LangManager lang;
    lang.Load(BuiltInLanguageLines(), QStringLiteral("PL"));
    const QRegularExpression literal(QStringLiteral(R"re(LangText\("([A-Z0-9_]+)"\))re"));
    int found = 0;
    for (const char* unit : {"Cryptograph.cpp", "Filetemplates.cpp", "Http_manager.cpp", "Miniaturyunit.cpp", "Rotate.cpp"}) {
        QFile file(QStringLiteral(LM_SOURCE_DIR "/foundation/") + QString::fromLatin1(unit));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << unit;
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = literal.globalMatch(source); it.hasNext();) {
            const QString key = it.next().captured(1);
            ++found;
            for (const char* language : {"PL", "EN", "DE", "ES"})
                EXPECT_FALSE(lang.GetTextIn(key, QString::fromLatin1(language)).isEmpty()) << qPrintable(key) << " " << language;
        }
    }
    EXPECT_GT(found, 20);
}

} // namespace
