// CSV as the exports write it: fields that need quotes, the byte-order mark, reading back,
// numbers without their thousands separators.

#include "DysCsv.h"
#include "TestNetwork.h"

#include <gtest/gtest.h>

namespace {

// Each awkward field (separator, quote, line break, empty, a lone quote) must come back unchanged
// when the written text is parsed.
TEST(DysCsv, AwkwardFieldsComeBackAsWritten)
{
    const QStringList header = {QStringLiteral("Nazwa"), QStringLiteral("Km")};
    const QList<QStringList> rows = {
        {QStringLiteral("KRAKÓW GŁÓWNY"), QStringLiteral("1234")},
        {QStringLiteral("A;B"), QStringLiteral("cudzysłów \" w środku")},
        {QStringLiteral("dwa\nwiersze"), QString()},
        {QString(), QStringLiteral("\"")},
    };
    const QString text = DysCsv::Text(header, rows);
    // Plain fields stay bare, lines end in CRLF, and "A;B" is quoted because it holds the
    // semicolon separator.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nazwa;Km\r\nKRAKÓW GŁÓWNY;1234\r\n\"A;B\";")));
    QList<QStringList> expected = {header};
    expected += rows;
    EXPECT_EQ(DysCsv::Parse(text), expected);

    // With true, the bytes begin with the UTF-8 byte-order mark EF BB BF before the header.
    const QByteArray withBom = DysCsv::FileBytes(header, rows, true);
    EXPECT_TRUE(withBom.startsWith("\xEF\xBB\xBFNazwa;Km\r\n"));
    EXPECT_EQ(DysCsv::Parse(QString::fromUtf8(withBom)), expected);
    EXPECT_TRUE(DysCsv::FileBytes(header, rows, false).startsWith("Nazwa;"));
    // With a tab as separator, the field holding a tab is quoted instead.
    EXPECT_EQ(DysCsv::Line({QStringLiteral("a\tb"), QStringLiteral("c")}, u'\t'), QStringLiteral("\"a\tb\"\tc"));
}

TEST(DysCsv, ShownNumbersLoseTheirGroupSeparators)
{
    const struct {
        const char *Shown;
        const char *Written;
    } cases[] = {
        {"1 234", "1234"},
        {"1\u00A0234\u00A0567", "1234567"},
        {"12\u202F345", "12345"},
        {"-12 345", "-12345"},
        {"001234", "001234"},
        {"0", "0"},
        {"KRAKÓW 2", "KRAKÓW 2"},
        {"12 ", "12 "},
        {"1 2a", "1 2a"},
        {"12-05-2026", "12-05-2026"},
        {"", ""},
        {"-", "-"},
    };
    // Group separators (space, U+00A0, U+202F) are dropped only from a whole grouped number; "12
    // ", "1 2a", a date and "-" stay as they are.
    for (const auto &c : cases)
        EXPECT_EQ(DysCsv::PlainNumber(QString::fromUtf8(c.Shown)), QString::fromUtf8(c.Written)) << c.Shown;
}

} // namespace
