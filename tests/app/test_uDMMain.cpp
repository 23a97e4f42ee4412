// The main data module's colour scheme reaching a grid frame.

#include "DysConfig.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uFrSelectGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DMMain, ItsColourSchemeGivesTheFrameTheGridColours)
{
    QTemporaryDir dir;
    TDMWOT dmWot(dir.path());
    const TDMMain dmMain(dmWot, TDysConfig(dir.path(), dir.filePath("none.ini")));
    TFrSelectGrid frame;
    dmMain.Colors().SetFrGridColors(&frame);
    EXPECT_EQ(frame.ColorNormalBack(), QColor(255, 255, 255));
    EXPECT_EQ(frame.ColorNormalFont(), QColor(0, 0, 0));
    EXPECT_EQ(frame.ColorHighBack(), QColor(10, 36, 106));
    EXPECT_EQ(frame.ColorHighFont(), QColor(255, 255, 255));
    EXPECT_EQ(dmMain.DBFileName(), QDir::toNativeSeparators(dir.path() + "/Dane/Dys.dat"));
}
