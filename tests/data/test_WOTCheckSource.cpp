// Checking an import source without importing it: the same reading and refusals as an
// import, nothing written.

#include "MvExceptions.h"
#include "import/WOTImportFiles.h"
#include "import/WOTImporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// DYS_SOURCE_DIR is given at build time. The sample source is read in place, and only the refusal
// test copies it.
const QString Mini = QStringLiteral(DYS_SOURCE_DIR "/db/mini");

// Data lines of a source file: the non-empty lines after the header.
int DataLines(const QString &AName)
{
    QFile file(QDir(Mini).filePath(AName));
    // Returning -1 makes a missing file fail the expectation rather than match a count of zero.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    // Lines are trimmed after splitting on '\n', so CR LF endings and blank lines add nothing.
    for (const QByteArray &line : file.readAll().split('\n'))
        lines += line.trimmed().isEmpty() ? 0 : 1;
    // One is taken off for the header line.
    return lines - 1;
}

TEST(WOTCheckSourceTest, CountsWhatAnImportWouldTake)
{
    using namespace WOTImportFiles;
    const TWOTImportSummary summary = WOTCheckSource(Mini);
    EXPECT_EQ(summary.Okresy, DataLines(Okresy.Name));
    EXPECT_EQ(summary.Czynnosci, DataLines(Czynnosci.Name));
    EXPECT_EQ(summary.StacjeWiersze, DataLines(Stacje.Name));
    EXPECT_GT(summary.Stacje, 0);
    // Station rows can yield fewer stations than rows, never more.
    EXPECT_LE(summary.Stacje, summary.StacjeWiersze);
    EXPECT_EQ(summary.StacjeCzynnosci, DataLines(StacjeCzynnosci.Name));
    EXPECT_EQ(summary.StacjeWezlowe, DataLines(StacjeWezlowe.Name));
    EXPECT_EQ(summary.Odleglosci, DataLines(Odleglosci.Name));
    // A check writes no output, so it names no output file.
    EXPECT_TRUE(summary.OutFile.isEmpty());
}

TEST(WOTCheckSourceTest, RefusesAsTheImportDoesAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The whole source is copied so that the appended edition row is the only fault.
    for (const TWOTImportFile *file : WOTImportFiles::All)
        ASSERT_TRUE(QFile::copy(QDir(Mini).filePath(file->Name), dir.filePath(file->Name)));
    QFile editions(dir.filePath(WOTImportFiles::Okresy.Name));
    ASSERT_TRUE(editions.open(QIODevice::Append));
    editions.write("2030-02-30;2030-12-31\n");
    editions.close();
    const int lastLine = DataLines(WOTImportFiles::Okresy.Name) + 2;
    // Hidden entries are included, so a leftover working file would make the listings differ.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    try {
        WOTCheckSource(dir.path());
        FAIL() << "a day that does not exist was taken";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("okresy.csv, wiersz %1: nieprawidłowa data „2030-02-30” w kolumnie od")
                                   .arg(lastLine));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

} // namespace
