// A result as an Excel workbook, read back by another program (openpyxl): the heading block,
// the bold frozen header, text and number cells as the report's column kinds say, widths
// from the content, and the safe write.

#include "export/XlsxReport.h"
#include "MvExceptions.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#define REQUIRE_XLSX_READER()                                                                                          \
    if (XlsxReaderProgram().isEmpty())                                                                                 \
    GTEST_SKIP() << "python3 with openpyxl (python3-openpyxl, installed by scripts/deps.sh) is needed to read the file back"

const QChar NoBreak(0x00A0);
const QChar NarrowNoBreak(0x202F);

// A route with what a grid shows: station numbers with leading zeros, kilometres grouped the
// Polish way, a cell that is no number in a kilometre column, an empty cell.
TDysReport RouteReport()
{
    TDysReport report;
    report.Title = QStringLiteral("Odległość rzeczywista");
    report.Facts = {{QStringLiteral("Program"), QStringLiteral("Dystanser 0.1.0")},
                    {QStringLiteral("Wykaz WOT obowiązujący od"), QStringLiteral("14-12-2025")},
                    {QStringLiteral("Na dzień"), QStringLiteral("12-12-2026")},
                    {QStringLiteral("Relacja"), QStringLiteral("010194 KOLUSZKI – 030110 KUTNO")},
                    {QStringLiteral("Uwaga"), QStringLiteral("Droga przewozu jest niepełna. Brakuje: stacja węzłowa stacji 1")}};
    report.Header = {QStringLiteral("Lp."), QStringLiteral("Numer"), QStringLiteral("Nazwa"),
                     QStringLiteral("Odległość (km)"), QStringLiteral("Narastająco (km)")};
    report.ColumnKinds = {TDysColumnKind::Integer, TDysColumnKind::Text, TDysColumnKind::Text,
                          TDysColumnKind::Integer, TDysColumnKind::Integer};
    report.Rows = {
        {QStringLiteral("1"), QStringLiteral("010194"), QStringLiteral("KOLUSZKI"), QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("2"), QStringLiteral("000012"), QStringLiteral("ŻARY"), QStringLiteral("1") + NoBreak + "234",
         QStringLiteral("1") + NoBreak + "234"},
        {QStringLiteral("3"), QStringLiteral("030110"), QStringLiteral("KUTNO"), QStringLiteral("12") + NarrowNoBreak + "345",
         QStringLiteral("13 579")},
        {QStringLiteral("4"), QStringLiteral("612345"), QString(), QStringLiteral("brak"), QStringLiteral("-")},
    };
    return report;
}

QByteArray FileBytes(const QString &AName)
{
    QFile file(AName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(XlsxReportTest, WholeNumbersLoseTheirGroupSeparatorsAndAnythingElseIsNoNumber)
{
    const struct {
        QString Text;
        bool Whole;
        qint64 Number;
    } cases[] = {
        {QStringLiteral("91"), true, 91},
        {QStringLiteral("0"), true, 0},
        {QStringLiteral("1 234"), true, 1234},
        {QStringLiteral("1") + NoBreak + "234" + NoBreak + "567", true, 1234567},
        {QStringLiteral("12") + NarrowNoBreak + "345", true, 12345},
        {QStringLiteral("-5"), true, -5},
        {QStringLiteral(" 7 "), true, 7},
        {QString(), false, 0},
        {QStringLiteral("-"), false, 0},
        {QStringLiteral("brak"), false, 0},
        {QStringLiteral("12,5"), false, 0},
        {QStringLiteral("1e3"), false, 0},
        {QStringLiteral("+3"), false, 0},
        {QStringLiteral("1234567890123456"), false, 0}, // more digits than a spreadsheet keeps exactly
    };
    for (const auto &c : cases) {
        qint64 number = -1;
        EXPECT_EQ(XlsxWholeNumber(c.Text, number), c.Whole) << c.Text.toStdString();
        if (c.Whole)
            EXPECT_EQ(number, c.Number) << c.Text.toStdString();
    }
}

TEST(XlsxReportTest, TheSheetHoldsTheHeadingBlockTheFrozenBoldHeaderAndTypedCells)
{
    REQUIRE_XLSX_READER();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("droga.xlsx"));
    const TDysReport report = RouteReport();
    SaveXlsxReport(report, file);
    const TXlsxSheet sheet = ReadXlsx(file);
    ASSERT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();
    EXPECT_EQ(sheet.Name, report.Title);

    // The title, each fact as a label and its value, an empty row.
    ASSERT_GE(sheet.Rows.size(), 1 + report.Facts.size() + 1 + 1 + report.Rows.size());
    EXPECT_TRUE(sheet.Rows[0][0].IsText(report.Title));
    EXPECT_TRUE(sheet.Rows[0][0].Bold);
    for (int f = 0; f < report.Facts.size(); ++f) {
        EXPECT_TRUE(sheet.Rows[1 + f][0].IsText(report.Facts[f].first)) << f;
        EXPECT_TRUE(sheet.Rows[1 + f][1].IsText(report.Facts[f].second)) << f;
    }
    const int blank = 1 + int(report.Facts.size());
    EXPECT_EQ(sheet.Values(blank).join(QString()), QString());

    // The header: bold, every cell; the panes frozen right below it.
    const int header = blank + 1;
    EXPECT_EQ(sheet.Values(header), report.Header);
    for (int c = 0; c < report.Header.size(); ++c)
        EXPECT_TRUE(sheet.Rows[header][c].Bold) << c;
    EXPECT_EQ(sheet.FreezePanes, QStringLiteral("A%1").arg(header + 2));

    // The rows: station numbers keep their zeros as text, kilometres are numbers, a text
    // in a kilometre column stays text, an empty cell stays empty.
    const QList<QList<TXlsxCell>> rows = sheet.Rows.mid(header + 1);
    ASSERT_EQ(rows.size(), report.Rows.size());
    const double kilometres[][2] = {{0, 0}, {1234, 1234}, {12345, 13579}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(rows[r][0].IsNumber(r + 1)) << r;
        EXPECT_TRUE(rows[r][1].IsText(report.Rows[r][1])) << r;
        EXPECT_TRUE(rows[r][2].IsText(report.Rows[r][2])) << r;
        EXPECT_TRUE(rows[r][3].IsNumber(kilometres[r][0])) << r;
        EXPECT_TRUE(rows[r][4].IsNumber(kilometres[r][1])) << r;
        EXPECT_FALSE(rows[r][1].Bold) << r;
    }
    EXPECT_TRUE(rows[1][1].IsText(QStringLiteral("000012")));
    EXPECT_TRUE(rows[3][1].IsText(QStringLiteral("612345"))) << "a number column is text even with no zero in front";
    EXPECT_EQ(rows[3][2].Type, TXlsxCell::TType::Empty);
    EXPECT_TRUE(rows[3][3].IsText(QStringLiteral("brak")));
    EXPECT_TRUE(rows[3][4].IsText(QStringLiteral("-")));
}

// The widths follow the content: the name column is wider than the number column, no
// column is narrower than its header, the longest fact label fits column A.
TEST(XlsxReportTest, ColumnsAreAsWideAsTheirContent)
{
    REQUIRE_XLSX_READER();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("szerokosc.xlsx"));
    TDysReport report = RouteReport();
    report.Rows[0][2] = QStringLiteral("WARSZAWA ZACHODNIA PERON 8 ODDZIAŁ TOWAROWY");
    SaveXlsxReport(report, file);
    const TXlsxSheet sheet = ReadXlsx(file);
    ASSERT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();
    ASSERT_GE(sheet.ColumnWidths.size(), 5);
    EXPECT_GE(sheet.ColumnWidths[2], report.Rows[0][2].size());
    EXPECT_GT(sheet.ColumnWidths[2], sheet.ColumnWidths[1]);
    for (int c = 1; c < report.Header.size(); ++c)
        EXPECT_GE(sheet.ColumnWidths[c], report.Header[c].size()) << c;
    EXPECT_GE(sheet.ColumnWidths[0], QStringLiteral("Wykaz WOT obowiązujący od").size());
}

// The workbook's bytes for a standard output read back as the saved file does; nothing of the
// private folder is left behind in either place.
TEST(XlsxReportTest, TheBytesForAPipeAreTheWorkbookAndNoWorkingFolderStays)
{
    REQUIRE_XLSX_READER();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wynik.xlsx"));
    const TDysReport report = RouteReport();
    const QByteArray bytes = XlsxReportBytes(report, file);
    ASSERT_TRUE(bytes.startsWith("PK")) << "a zip container";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const TXlsxSheet sheet = ReadXlsx(file);
    ASSERT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();
    EXPECT_EQ(sheet.Values(int(sheet.Rows.size()) - 1), report.Rows.last());

    SaveXlsxReport(report, dir.filePath(QStringLiteral("drugi.xlsx")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("drugi.xlsx"), QStringLiteral("wynik.xlsx")}));
    for (const QString &left : QDir(QDir::tempPath()).entryList({QStringLiteral(".dys-xlsx-*")}, QDir::Dirs | QDir::Hidden))
        ADD_FAILURE() << "left in the temporary folder: " << left.toStdString();
}

// A write that fails says so in Polish, naming the file, and the name keeps what it had.
TEST(XlsxReportTest, AFailedWriteLeavesTheTargetAsItWas)
{
    const struct {
        const char *What;
        std::function<QString(const QString &ADir)> Target; // prepares the folder, gives the name
    } cases[] = {
        {"a folder nobody may write in",
         [](const QString &ADir) {
             const QString folder = ADir + "/zamkniety";
             QDir().mkdir(folder);
             QFile old(folder + "/wynik.xlsx");
             old.open(QIODevice::WriteOnly);
             old.write("stara treść");
             old.close();
             ::chmod(QFile::encodeName(folder).constData(), 0555);
             return folder + "/wynik.xlsx";
         }},
        {"a folder in place of the file",
         [](const QString &ADir) {
             QDir().mkpath(ADir + "/wynik.xlsx/w_srodku");
             return ADir + "/wynik.xlsx";
         }},
        {"a missing folder", [](const QString &ADir) { return ADir + "/nie_ma/wynik.xlsx"; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        if (::geteuid() == 0 && QByteArray(c.What).startsWith("a folder nobody"))
            continue; // root writes in any folder
        QTemporaryDir dir;
        const QString target = c.Target(dir.path());
        const QFileInfo before(target);
        const QByteArray old = FileBytes(target);
        try {
            SaveXlsxReport(RouteReport(), target);
            ADD_FAILURE() << "written";
        } catch (const MvException &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nie można zapisać pliku %1: ").arg(target)))
                << e.Message().toStdString();
        }
        EXPECT_EQ(QFileInfo(target).exists(), before.exists());
        EXPECT_EQ(QFileInfo(target).isDir(), before.isDir());
        EXPECT_EQ(FileBytes(target), old);
        ::chmod(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), 0755);
    }
}
