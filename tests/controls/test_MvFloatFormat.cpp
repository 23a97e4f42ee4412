// Numbers through the display pictures under Polish settings, and reading plain numbers.
#include "MvFloatFormat.h"

#include <gtest/gtest.h>

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

QString Grouped(const char *AText)
{
    // The test tables write the group separator as "_".
    return QString::fromUtf8(AText).replace(u'_', Polish.groupSeparator());
}

struct TFormatCase {
    const char *Format;
    double Value;
    const char *Expected;
};

class FormatFloatCases : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatFloatCases, ShowsTheValueThroughThePicture)
{
    const TFormatCase &c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Format), c.Value, Polish), Grouped(c.Expected))
        << c.Format << " " << c.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatCases,
    ::testing::Values(
        // station numbers: six digits, zero-padded, rounded
        TFormatCase{"000000", 123, "000123"}, TFormatCase{"000000", 12.7, "000013"},
        TFormatCase{"000000", 1234567, "1234567"}, TFormatCase{"000000", 0, "000000"},
        // distances: grouped by thousands with the locale's separator
        TFormatCase{"###,##0", 1234567, "1_234_567"}, TFormatCase{"###,##0", 999, "999"},
        TFormatCase{"###,##0", 0, "0"}, TFormatCase{"###,##0", -1234, "-1_234"},
        TFormatCase{"#,##0.00", 1234.5, "1_234,50"}, TFormatCase{"#,##0.00", 0.005, "0,01"},
        // optional decimals, half away from zero on the decimal value the user typed
        TFormatCase{"0.##", 5, "5"}, TFormatCase{"0.##", 5.1, "5,1"}, TFormatCase{"0.00", 2.675, "2,68"},
        TFormatCase{"0.00", 9.999, "10,00"}, TFormatCase{"#", 0, ""}, TFormatCase{"#.00", 0.5, ",50"},
        // literals between and around digits
        TFormatCase{"00-00", 1234, "12-34"}, TFormatCase{"'Nr '000", 5, "Nr 005"},
        TFormatCase{"0\" km\"", 12, "12 km"}, TFormatCase{"0' ;x'", 3, "3 ;x"},
        // sections: negative without its sign, zero, no "-0"
        TFormatCase{"0;(0);'zero'", -5, "(5)"}, TFormatCase{"0;(0);'zero'", 0, "zero"},
        TFormatCase{"0;(0)", -0.2, "0"}, TFormatCase{"0", -0.4, "0"},
        // no picture: the general format with the decimal comma
        TFormatCase{"", 12.7, "12,7"}, TFormatCase{"", 1e20, "1E20"}, TFormatCase{"", -3, "-3"}));

TEST(TryStrToFloat, ReadsPlainNumbersWithTheDecimalComma)
{
    struct {
        const char *Text;
        bool Ok;
        double Value;
    } cases[] = {
        {"12,7", true, 12.7}, {" 42 ", true, 42},  {"-5", true, -5},      {"+5", true, 5},
        {",5", true, 0.5},    {"5,", true, 5},     {"1E3", true, 1000},   {"12.7", false, 0},
        {"1 234", false, 0},  {"abc", false, 0},   {"-", false, 0},       {",", false, 0},
        {"", false, 0},       {"1,2,3", false, 0}, {"12a", false, 0},
    };
    for (const auto &c : cases) {
        double value = -1;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.Text), value, Polish), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
        }
    }
    double value = 0;
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1E3"), value, Polish, false));
}

TEST(StripFormatLiterals, DropsQuotedTextAndSpaces)
{
    EXPECT_EQ(StripFormatLiterals(QStringLiteral("'E+' 0.0\"x\"")), QStringLiteral("0.0"));
    EXPECT_EQ(StripFormatLiterals(QStringLiteral("0 'unclosed E+")), QStringLiteral("0"));
}

} // namespace
