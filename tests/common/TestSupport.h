#pragma once

#include <QLocale>
#include <QString>

namespace testsupport {

// Points HOME, the XDG folders and the runtime folder into home and selects the offscreen
// platform unless one is chosen, so that no test touches the user's settings. False when the
// runtime folder cannot be made.
bool UseFreshHome(const QString& home);

// Path of a public test file from the shared test data, or an empty text when that folder is absent.
QString sharedTestFile(const QString& name);

// Path of one of our own small fixtures under tests/data.
QString fixture(const QString& name);

// Pins the default locale for the lifetime of the object.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_previous;
};

} // namespace testsupport

// Skips the current test when the shared test data is not there.
#define LM_REQUIRE_SHARED_FILE(var, name)                                                   \
    const QString var = testsupport::sharedTestFile(name);                                  \
    if (var.isEmpty())                                                                      \
        GTEST_SKIP() << "shared test data not found: " << qPrintable(QString(name))
