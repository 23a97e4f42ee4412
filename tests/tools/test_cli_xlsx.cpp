// dystanser-cli --format xlsx and --output: the workbook holds the rows the CSV form gives,
// typed (station numbers text, kilometres numbers); a terminal gets no workbook; --output
// writes any form to a file.

#include "CliRunner.h"
#include "DysCsv.h"
#include "WotSource.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A plain C string, since the option lists here are built from character literals.
const char *const Day = "2026-06-01";

// The tool run with its standard output (and error) on a terminal: what it said, its exit code.
TCliResult RunOnTerminal(const QStringList &AArgs)
{
    // argv points into the UTF-8 copies held by args, so args must outlive the execv call. The
    // vector of pointers ends with the null entry execv requires.
    std::vector<QByteArray> args{QFile::encodeName(CliPath())};
    for (const QString &a : AArgs)
        args.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // forkpty gives the child a pseudo-terminal as its standard input, output and error; the
    // parent reads that terminal through the returned descriptor.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    // The child either becomes the tool or, if execv fails, exits with 127.
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    TCliResult result;
    // A failed fork returns the default result without waiting for any child.
    if (pid < 0)
        return result;
    QByteArray said;
    char buffer[4096];
    // The loop reads until read gives no more bytes. Output and errors arrive mixed on the one
    // terminal, so all of it lands in Out and Err stays empty.
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(terminal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal reports -1 instead of an exit code.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = QString::fromUtf8(said);
    return result;
}

// The whole suite shares one database, imported once, of four stations with junctions and
// distances. Every test runs with the same global options.
class CliXlsxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is allocated on the heap so it lives for the whole suite;
        // TearDownTestSuite frees it.
        Dir = new QTemporaryDir;
        ASSERT_TRUE(Dir->isValid());
        QDir().mkpath(Dir->filePath("src"));
        TWotSource s;
        s.Edition("2026-01-01", "2026-12-31");
        s.Function(1, "WG", "Przyjmowanie i wydawanie przesyłek wagonowych");
        s.Station(10, 1234, "Żary");
        s.Station(20, 612345, "Kunowice", "N", true);
        s.Station(30, 5, "Łódź Kaliska");
        s.Station(40, 7, "Kraków Główny");
        s.StationFunction(10, 1);
        // Żary (10) gets two junction entries, with 31 and 44. The failing route test later relies
        // on Żary having two junctions to choose from.
        s.Junction(10, 20, 31);
        s.Junction(10, 30, 44);
        s.Distance(20, 30, 1075);
        // The 1400 between Kunowice and Kraków Główny is the figure over a thousand that the
        // second test expects to read back as one number.
        s.Distance(20, 40, 1400);
        s.Distance(30, 40, 250);
        s.Distance(30, 30, 0);
        s.Write(Dir->filePath("src"));
        const TCliResult r = RunCli({"import", Dir->filePath("src"), Db()});
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete Dir;
        Dir = nullptr;
    }
    // The database lies in the suite's directory, so every test reads the same imported file.
    static QString Db() { return Dir->filePath("Dys.dat"); }
    static QStringList Global() { return {"--db", Db(), "--date", Day}; }
    static TCliResult Run(const QStringList &AArgs, const TCliRun &ARun = {})
    {
        return RunCli(Global() + AArgs, ARun);
    }
    // An inline static member needs no definition outside the class.
    static inline QTemporaryDir *Dir = nullptr;
};

// Every command that prints a table gives the same rows as a workbook as in CSV; the columns
// of whole numbers are number cells, the rest (station numbers with their zeros) text.
TEST_F(CliXlsxTest, TheWorkbookHoldsTheRowsOfTheCsvTyped)
{
    if (XlsxReaderProgram().isEmpty())
        GTEST_SKIP() << "python3 with openpyxl (python3-openpyxl, installed by scripts/deps.sh) is needed to read the file back";
    // Each case gives a command and its standard input. WholeNumbers lists the columns whose
    // whole-number values must be number cells. Facts lists the heading labels expected after
    // "Program".
    const struct {
        QStringList Command;
        QByteArray Input;
        QStringList WholeNumbers;
        QStringList Facts; // labels the heading block holds besides the program
    } cases[] = {
        {{"stations", "--filter", "k"}, {}, {}, {"Wykaz WOT obowiązujący od", "Na dzień", "Filtr", "Liczba stacji"}},
        {{"editions"}, {}, {}, {"Wykaz WOT obowiązujący od", "Na dzień"}},
        {{"min", "Żary", "Kraków Główny"}, {}, {"lp", "km1", "km_przejscia1", "km_wezly", "km2", "km_przejscia2", "suma"},
         {"Wykaz WOT obowiązujący od", "Na dzień", "Relacja", "Odległość minimalna (km)"}},
        {{"route", "Kunowice", "Kraków Główny"}, {}, {"lp", "km", "narastajaco"},
         {"Wykaz WOT obowiązujący od", "Na dzień", "Relacja", "Odległość rzeczywista (km)"}},
        {{"batch", "-"}, "Żary;Kunowice\nNigdzie;Kunowice\n", {"wynik", "Wiersz", "Odległość (km)"},
         {"Wykaz WOT obowiązujący od", "Na dzień", "Relacje z pliku"}},
        {{"check"}, {}, {}, {}}, // reads no list: no edition, no day
    };
    // The counter gives each case its own workbook file.
    int n = 0;
    for (const auto &c : cases) {
        const std::string what = c.Command.join(' ').toStdString();
        SCOPED_TRACE(what);
        // The CSV run on the same input is the reference for rows, values and exit code.
        const TCliResult csv = Run(QStringList{"--format", "csv"} + c.Command, TCliRun{c.Input});
        const QString file = Dir->filePath(QStringLiteral("wynik%1.xlsx").arg(++n));
        const TCliResult xlsx = Run(QStringList{"--format", "xlsx", "--output", file} + c.Command, TCliRun{c.Input});
        EXPECT_EQ(xlsx.ExitCode, csv.ExitCode) << xlsx.Err.toStdString();
        // With --output, standard output stays empty.
        EXPECT_TRUE(xlsx.Out.isEmpty()) << "the workbook goes to the file alone";
        const TXlsxSheet sheet = ReadXlsx(file);
        ASSERT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();

        const QList<QStringList> lines = DysCsv::Parse(csv.Out);
        // There must be a header line and at least one row.
        ASSERT_GE(lines.size(), 2);
        const QStringList header = lines.first();
        // The header row is the first sheet row whose values equal the CSV header, or -1 when none
        // does.
        const qsizetype headerRow = [&] {
            for (int r = 0; r < sheet.Rows.size(); ++r)
                if (sheet.Values(r) == header)
                    return qsizetype(r);
            return qsizetype(-1);
        }();
        // The header cannot be row 0, because the heading block above it starts there.
        ASSERT_GT(headerRow, 0) << "the header row";
        // The pane freezes just below the header. A header at index 5, sheet row 6, gives A7.
        EXPECT_EQ(sheet.FreezePanes, QStringLiteral("A%1").arg(headerRow + 2));
        EXPECT_TRUE(sheet.Rows[headerRow][0].Bold);
        QStringList labels;
        // Labels are read from column A of rows 1 to headerRow-2, leaving out row 0 and the row
        // just above the header. A header at index 6 reads rows 1 to 4.
        for (int r = 1; r < headerRow - 1; ++r)
            labels << sheet.Values(int(r)).value(0);
        EXPECT_EQ(labels, QStringList{"Program"} + c.Facts);
        // The sheet holds exactly the heading rows plus every CSV line, the header line included.
        ASSERT_EQ(sheet.Rows.size(), headerRow + lines.size());
        for (int r = 1; r < lines.size(); ++r) {
            for (int col = 0; col < header.size(); ++col) {
                // value(col) avoids reading past the end of a short row.
                const TXlsxCell &cell = sheet.Rows[headerRow + r].value(col);
                const QString value = lines[r][col];
                bool whole = false;
                // toLongLong only flags the value as whole. A column listed in WholeNumbers that
                // holds a text, such as a batch reason, must still be a text cell.
                const qint64 number = value.toLongLong(&whole);
                if (value.isEmpty())
                    EXPECT_EQ(cell.Type, TXlsxCell::TType::Empty) << header[col].toStdString();
                else if (c.WholeNumbers.contains(header[col]) && whole)
                    EXPECT_TRUE(cell.IsNumber(double(number))) << header[col].toStdString() << ": " << value.toStdString();
                else
                    EXPECT_TRUE(cell.IsText(value)) << header[col].toStdString() << ": " << value.toStdString();
            }
        }
    }
}

// Station numbers keep their zeros; a figure over a thousand is one number, not a text.
TEST_F(CliXlsxTest, NumbersKeepTheirZerosAndKilometresAreNumbers)
{
    if (XlsxReaderProgram().isEmpty())
        GTEST_SKIP() << "python3 with openpyxl (python3-openpyxl, installed by scripts/deps.sh) is needed to read the file back";
    const QString file = Dir->filePath("droga.xlsx");
    // The route from Kunowice to Kraków Główny is the one whose last row carries the 1400 figure.
    ASSERT_EQ(Run({"--format", "xlsx", "--output", file, "route", "Kunowice", "Kraków Główny"}).ExitCode, 0);
    const TXlsxSheet sheet = ReadXlsx(file);
    ASSERT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();
    const QList<TXlsxCell> last = sheet.Rows.last();
    // Kraków Główny was declared with number 7 and must come back as the six-character text
    // 000007. Column six of the same row must hold 1400 as a number.
    EXPECT_TRUE(last.value(1).IsText("000007")) << sheet.Values(int(sheet.Rows.size()) - 1).join(';').toStdString();
    EXPECT_TRUE(last.value(6).IsNumber(1400));
}

// A workbook is bytes no terminal shows: refused there with a message saying what to do;
// into a file (a redirection) it goes as it is.
TEST_F(CliXlsxTest, AWorkbookGoesToAFileOrAPipeButNeverToATerminal)
{
    // On a terminal the workbook is refused with exit code 2. The message must name --output.
    const TCliResult refused = RunOnTerminal(Global() + QStringList{"--format", "xlsx", "editions"});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Out.contains("Skoroszytu Excela nie wypisuje się na terminal")) << refused.Out.toStdString();
    EXPECT_TRUE(refused.Out.contains("--output")) << refused.Out.toStdString();
    // A zip file begins with "PK", so its absence shows that no workbook bytes reached the
    // terminal.
    EXPECT_FALSE(refused.Out.contains("PK")) << "no workbook bytes on the terminal";
    // With --output the terminal is not refused and the run succeeds.
    const TCliResult toFile = RunOnTerminal(Global() + QStringList{"--format", "xlsx", "--output", Dir->filePath("t.xlsx"), "editions"});
    EXPECT_EQ(toFile.ExitCode, 0) << toFile.Out.toStdString();

    const QString redirected = Dir->filePath("przekierowany.xlsx");
    // The second member of TCliRun sends standard output to this file, as a shell redirection
    // would.
    const TCliResult r = Run({"--format", "xlsx", "editions"}, TCliRun{{}, redirected});
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    QFile file(redirected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("PK")) << "a zip container";
    if (!XlsxReaderProgram().isEmpty()) {
        const TXlsxSheet sheet = ReadXlsx(redirected);
        EXPECT_TRUE(sheet.Error.isEmpty()) << sheet.Error.toStdString();
        // The editions sheet ends with the single edition of the suite's source: its start, its
        // end and a flag cell.
        EXPECT_EQ(sheet.Values(int(sheet.Rows.size()) - 1), (QStringList{"2026-01-01", "2026-12-31", "tak"}));
    }
}

// --output takes every form to a file, the same bytes standard output gets; a command that
// fails leaves the file as it was; a command with no table refuses it.
TEST_F(CliXlsxTest, OutputWritesEveryFormToAFileAndAFailureLeavesItAsItWas)
{
    // For each text form, the file written by --output must equal what standard output gives
    // without it.
    for (const char *format : {"text", "json", "csv"}) {
        SCOPED_TRACE(format);
        const QStringList command{"--format", format, "min", "Żary", "Kraków Główny"};
        const TCliResult shown = Run(command);
        const QString file = Dir->filePath(QStringLiteral("wynik.%1").arg(QString::fromLatin1(format)));
        const TCliResult written = Run(QStringList{"--output", file} + command);
        EXPECT_EQ(written.ExitCode, 0) << written.Err.toStdString();
        EXPECT_TRUE(written.Out.isEmpty());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(out.readAll()), shown.Out);
    }

    // A file with known content, which every failing run below must leave untouched.
    const QString kept = Dir->filePath("stary.csv");
    {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stara treść\n");
    }
    // An unknown station; a route the tool cannot make (Żary has two junctions to choose from).
    for (const QStringList &command : {QStringList{"min", "Żary", "Nigdzie"}, QStringList{"route", "Żary", "Kraków Główny"}}) {
        for (const char *format : {"text", "csv", "xlsx"}) {
            // Each command fails with exit 1 in every format, including xlsx, and the old content
            // must survive byte for byte.
            const TCliResult failed = Run(QStringList{"--format", format, "--output", kept} + command);
            EXPECT_EQ(failed.ExitCode, 1) << format << command.join(' ').toStdString();
            QFile old(kept);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("stara treść\n")) << format << command.join(' ').toStdString();
        }
    }

    // serve with either --format xlsx or --output is refused with exit 2 and the no-table message.
    for (const QStringList &options : {QStringList{"--format", "xlsx"}, QStringList{"--output", Dir->filePath("x")}}) {
        const TCliResult refused = Run(options + QStringList{"serve", "--port", "0"});
        EXPECT_EQ(refused.ExitCode, 2) << options.join(' ').toStdString();
        EXPECT_TRUE(refused.Err.contains("nie wypisuje tabeli")) << refused.Err.toStdString();
    }
    // An empty --output value is refused with exit 2, and the message names the option.
    const TCliResult empty = Run({"--output", "", "editions"});
    EXPECT_EQ(empty.ExitCode, 2);
    EXPECT_TRUE(empty.Err.contains("--output")) << empty.Err.toStdString();
}

} // namespace
