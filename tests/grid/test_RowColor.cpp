// Colour shifting and the row colour sets derived with it.
#include "MvRowColor.h"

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

TEST(RowColorTest, ConstructorDerivesBothEvenShadesWithTheFactor)
{
    const TRowColor set(Qt::white, QColor(100, 100, 100), Qt::blue, Qt::black, Qt::darkGray, Qt::yellow, 3);
    EXPECT_EQ(set.ColorOdd(), QColor(Qt::white));
    EXPECT_EQ(set.ColorEven(), QColor(247, 247, 247));
    EXPECT_EQ(set.ColorSelOdd(), QColor(100, 100, 100));
    EXPECT_EQ(set.ColorSelEven(), QColor(108, 108, 108));
    EXPECT_EQ(set.ColorHigh(), QColor(Qt::blue));
    EXPECT_EQ(set.ColorFont(), QColor(Qt::black));
    EXPECT_EQ(set.ColorFontSel(), QColor(Qt::darkGray));
    EXPECT_EQ(set.ColorFontHigh(), QColor(Qt::yellow));
    EXPECT_EQ(set.Factor(), 3);
}

TEST(RowColorTest, WritingColorOrColorSelRederivesTheEvenShade)
{
    TRowColor set(Qt::white, Qt::white, Qt::blue, Qt::black, Qt::black, Qt::white, 10);
    set.SetColor(Qt::black);
    set.SetColorSel(QColor(250, 250, 250));
    EXPECT_EQ(set.Color(), QColor(Qt::black));
    EXPECT_EQ(set.ColorEven(), QColor(26, 26, 26));
    EXPECT_EQ(set.ColorSel(), QColor(250, 250, 250));
    EXPECT_EQ(set.ColorSelEven(), QColor(224, 224, 224));
}

TEST(RowColorTest, ListOwnsAndFreesItsSets)
{
    static int alive = 0;
    struct TCountedRowColor : TRowColor {
        TCountedRowColor() : TRowColor(Qt::white, Qt::white, Qt::white, Qt::black, Qt::black, Qt::black, 3) { ++alive; }
        ~TCountedRowColor() override { --alive; }
    };
    {
        TRowColorList list;
        list.Add(new TCountedRowColor);
        list.Add(new TCountedRowColor);
        list.Add(new TCountedRowColor);
        EXPECT_EQ(list.Items(1)->Factor(), 3);
        list.Delete(0);
        EXPECT_EQ(alive, 2);
        list.Clear();
        EXPECT_EQ(alive, 0);
        list.Add(new TCountedRowColor);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
