// The scrambling of stored station numbers, names and distances.

#include "MvWotCrypt.h"

#include <QSet>
#include <gtest/gtest.h>

#include <limits>

using namespace MvWotCrypt;

namespace {

// Builds the scrambling alphabet from the library's UTF-16 table. The tests compare against this
// rather than a literal, so they hold for whatever order the table has.
QString Alphabet()
{
    return QString::fromUtf16(TextAlphabet, TextAlphabetSize);
}

TEST(MvWotCrypt, AlphabetHoldsEveryCapitalAndDigitOnceAndIsNotPlainOrder)
{
    const QString a = Alphabet();
    ASSERT_EQ(a.size(), 36);
    QSet<QChar> seen;
    for (QChar c : a) {
        EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) << c.toLatin1();
        seen.insert(c);
    }
    // Thirty-six characters and thirty-six distinct ones together mean each capital and digit
    // appears exactly once.
    EXPECT_EQ(seen.size(), 36);
    EXPECT_NE(a, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
}

TEST(MvWotCrypt, OneAlphabetCharacterBecomesItsMirror)
{
    const QString a = Alphabet();
    // Position p maps to 35 - p, so the first character becomes the last, and the one at 10
    // becomes the one at 25. No character maps to itself, because p = 35 - p has no integer
    // solution.
    for (int p = 0; p < 36; ++p)
        EXPECT_EQ(CryptText(QString(a.at(p))), QString(a.at(35 - p))) << p;
}

TEST(MvWotCrypt, TextOutsideTheAlphabetIsOnlyReversed)
{
    // Lower-case letters fall outside an alphabet of capitals and digits, so only the order
    // changes here.
    EXPECT_EQ(CryptText(QStringLiteral("ąbc-ż .ł")), QStringLiteral("ł. ż-cbą"));
    EXPECT_EQ(CryptText(QString()), QString());
    // A character outside the basic plane stays one character, not two swapped halves.
    EXPECT_EQ(CryptText(QStringLiteral("a\U0001F682b")), QStringLiteral("b\U0001F682a"));
}

TEST(MvWotCrypt, MixedTextIsReversedAndMirrored)
{
    const QString a = Alphabet();
    const QString in = QString(a.at(0)) + u'ó' + a.at(35) + a.at(10);
    // Trace: the input a0, ó, a35, a10 is reversed to a10, a35, ó, a0, then mirrored to a25, a0,
    // ó, a35.
    const QString expected = QString(a.at(25)) + a.at(0) + u'ó' + a.at(35);
    EXPECT_EQ(CryptText(in), expected);
}

TEST(MvWotCrypt, TextRoundTrips)
{
    for (const QString &s : {QStringLiteral("Warszawa Centralna"), QStringLiteral("ŁÓDŹ KALISKA 2"),
                             QStringLiteral("Hrubieszów LHS / Izow"), QStringLiteral("Z"), QString(),
                             QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                             QStringLiteral("x\U0001F682y")}) {
        EXPECT_EQ(CryptText(CryptText(s)), s) << s.toStdString();
        // Reversing and mirroring each undo themselves, so a second call restores the text. Only
        // texts longer than one unit must change; the surrogate pair is two units.
        if (s.size() > 1) {
            EXPECT_NE(CryptText(s), s) << s.toStdString();
        }
    }
}

TEST(MvWotCrypt, NumberRoundTrips)
{
    const qint32 values[] = {0, 1, -1, 123456, 999999, std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max()};
    for (qint32 v : values) {
        for (qint32 m : values) {
            EXPECT_EQ(CryptNumber(CryptNumber(v, m), m), v);
            // The number scrambling is an XOR with the mask, so every value and mask pair,
            // extremes included, comes back after two calls.
            EXPECT_EQ(CryptNumber(v, m), v ^ m);
        }
    }
}

TEST(MvWotCrypt, MaskIsTheSignedRemainderOfTheProduct)
{
    struct Case {
        qint64 A, B;
        qint32 Mask;
    };
    // The comments imply a modulus of 2147483629. For example, 2^31 = 2147483648 = modulus + 19,
    // giving 19. Likewise 2147483647 = modulus + 18, and 18^2 = 324.
    const Case cases[] = {
        {0, 12345, 0},
        {3, 5, 15},
        {-3, 5, -15},                         // the remainder keeps the product's sign
        {65536, 65536, 38},                   // 2^32 - 2 * modulus
        {2147483647, 2147483647, 324},        // (modulus + 18)^2
        {-2147483647, 2147483647, -324},
        {-2147483648LL, -1, 19},              // 2^31 = modulus + 19
        {MaskModulus, 77, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CryptMask(c.A, c.B), c.Mask) << c.A << " * " << c.B;
        // The product commutes, so each case is also checked with its arguments swapped.
        EXPECT_EQ(CryptMask(c.B, c.A), c.Mask) << c.B << " * " << c.A;
    }
}

TEST(MvWotCrypt, MaskStaysWithinTheModulus)
{
    for (qint64 a : {1LL, 7LL, 1000003LL, 2147483000LL, -99991LL}) {
        for (qint64 b : {2147483646LL, 65537LL, -2147483647LL}) {
            const qint32 m = CryptMask(a, b);
            EXPECT_LT(std::abs(static_cast<qint64>(m)), MaskModulus);
            // C++ % truncates toward zero, so a negative product gives a negative remainder. These
            // products stay below 2^63, so the 64-bit multiply cannot overflow.
            EXPECT_EQ(static_cast<qint64>(m), (a * b) % MaskModulus);
        }
    }
}

} // namespace
