// Colour shifting and the row colours derived with it.
#include "GridColors.h"

#include <gtest/gtest.h>

namespace {

struct ShiftCase {
    QColor Input;
    int Percent;
    QColor Expected;
};

class ShiftColorTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftColorTest, ShiftsTowardsTheMiddle)
{
    const ShiftCase &c = GetParam();
    const QColor result = ShiftColor(c.Input, c.Percent);
    EXPECT_EQ(result.red(), c.Expected.red());
    EXPECT_EQ(result.green(), c.Expected.green());
    EXPECT_EQ(result.blue(), c.Expected.blue());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftColorTest,
    ::testing::Values(
        // Light colours darken, dark ones brighten, by percent x 2.55 rounded.
        ShiftCase{QColor(255, 255, 255), 3, QColor(247, 247, 247)},
        ShiftCase{QColor(0, 0, 0), 3, QColor(8, 8, 8)},
        ShiftCase{QColor(10, 36, 106), 80, QColor(214, 240, 255)},    // clipped at 255
        ShiftCase{QColor(255, 255, 255), 80, QColor(51, 51, 51)},
        ShiftCase{QColor(240, 240, 240), 20, QColor(189, 189, 189)},
        // The intensity weighs green most: pure green is light, pure blue dark.
        ShiftCase{QColor(0, 255, 0), 10, QColor(0, 229, 0)},
        ShiftCase{QColor(0, 0, 255), 10, QColor(26, 26, 255)},
        // Intensity exactly 128 still counts as dark.
        ShiftCase{QColor(128, 128, 128), 3, QColor(136, 136, 136)},
        // A negative percentage goes the other way.
        ShiftCase{QColor(255, 255, 255), -3, QColor(255, 255, 255)},
        ShiftCase{QColor(0, 0, 0), -3, QColor(0, 0, 0)},
        ShiftCase{QColor(200, 200, 200), -10, QColor(226, 226, 226)}));

TEST(RowColorTest, EvenRowsTakeAShadeOfTheOddRowsColour)
{
    const GridRowColors row{Qt::white, QColor(100, 100, 100), Qt::blue, Qt::black, Qt::darkGray, Qt::yellow};
    EXPECT_EQ(row.BackOf(true), QColor(Qt::white));
    EXPECT_EQ(row.BackOf(false), QColor(247, 247, 247));
    EXPECT_EQ(row.SelectedBackOf(true), QColor(100, 100, 100));
    EXPECT_EQ(row.SelectedBackOf(false), QColor(108, 108, 108));
    const GridRowColors dark{Qt::black, QColor(250, 250, 250), Qt::blue, Qt::white, Qt::white, Qt::white};
    EXPECT_EQ(dark.BackOf(false), QColor(8, 8, 8));
    EXPECT_EQ(dark.SelectedBackOf(false), QColor(242, 242, 242));
}

TEST(RowColorTest, MixingBlendsThePercentOfTheOtherColourIn)
{
    EXPECT_EQ(MixColors(QColor(255, 255, 255), QColor(10, 36, 106), 25), QColor(193, 200, 217));
    EXPECT_EQ(MixColors(QColor(0, 0, 0), QColor(200, 100, 40), 0), QColor(0, 0, 0));
    EXPECT_EQ(MixColors(QColor(0, 0, 0), QColor(200, 100, 40), 100), QColor(200, 100, 40));
}

} // namespace
