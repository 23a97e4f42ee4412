// The main data module's colour scheme reaching a grid frame.

#include "setup/DysConfig.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uFrSelectGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DMMain, ItsColourSchemeGivesTheFrameTheGridColours)
{
    QTemporaryDir dir;
    // Both modules sit on an empty temporary directory, and the settings file none.ini is never
    // created.
    TDMWOT dmWot(dir.path());
    const TDMMain dmMain(dmWot, TDysConfig(dir.path(), dir.filePath("none.ini")));
    TFrSelectGrid frame;
    // The frame's grid takes the colours from the module's scheme, and the checks below read them
    // back from the grid.
    frame.SG->SetColors(dmMain.Colors().Grid());
    EXPECT_EQ(frame.SG->Colors().NormalBack, QColor(255, 255, 255));
    EXPECT_EQ(frame.SG->Colors().NormalFont, QColor(0, 0, 0));
    EXPECT_EQ(frame.SG->Colors().HighBack, QColor(10, 36, 106));
    EXPECT_EQ(frame.SG->Colors().HighFont, QColor(255, 255, 255));
    // With no settings file, the database name is the directory followed by Dane/Dys.dat, in the
    // platform's separators.
    EXPECT_EQ(dmMain.DBFileName(), QDir::toNativeSeparators(dir.path() + "/Dane/Dys.dat"));
}
