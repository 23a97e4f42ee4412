// What "--version" says of the engine, from the client library's own version text.

#include "setup/DysVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(DysVersion, EngineText)
{
    const struct {
        const char *Library;
        const char *Shown;
    } cases[] = {
        {"LI-V6.3.11.33637 Firebird 3.0", "Firebird 3.0.11.33637"},
        {"WI-V6.3.2.2816 Firebird 4.0", "Firebird 4.0.2.2816"},
        {"LI-T6.3.0.1 Firebird 5.0 Beta", "Firebird 5.0.0.1"},
        {"LI-V6.3.11.33637", "LI-V6.3.11.33637"},
        {"Firebird (wersja nieznana)", "Firebird (wersja nieznana)"},
        {"", "nieznany"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DysVersion::EngineText(QString::fromUtf8(c.Library)), QString::fromUtf8(c.Shown)) << c.Library;
}

// The library this build runs with answers without a database, and the text ends each line.
TEST(DysVersion, TextOfThisBuild)
{
    const QString text = DysVersion::Text(QStringLiteral("dystanser-cli"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("dystanser-cli ") + DysVersion::Number() + u'\n')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Silnik bazy danych: Firebird 3."))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u'\n'));
}

} // namespace
