// The tool's command line on its own: global options before or after the command, the
// command as the first positional argument, and every refusal said in Polish (exit code 2
// and the usage text in main).

#include "CliCommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Prepends a program name as the first element, as argv has it, so that each case lists only the
// arguments that follow it.
TCliCommandLine Parse(const QStringList &AArgs)
{
    return CliParseCommandLine(QStringList{QStringLiteral("dystanser-cli")} + AArgs);
}

// Returns the message of the TUsageError that Parse throws, or the sentinel "(accepted)" when
// Parse returns normally; no expected refusal equals that sentinel, so an accepted line fails the
// comparison. Any other exception type passes through and fails the test.
QString Refusal(const QStringList &AArgs)
{
    try {
        Parse(AArgs);
    } catch (const TUsageError &e) {
        return e.Message;
    }
    return QStringLiteral("(accepted)");
}

// Each row pairs a command line with the exact refusal expected. Where two arguments are wrong,
// the first in argument order is reported. An option's value is consumed even when it looks like
// an option: in "--db --nope --worse", --nope becomes the value of --db, so --worse is the one
// refused.
TEST(CliCommandLine, RefusalsNameTheArgumentAsGiven)
{
    const struct {
        QStringList Args;
        // Holds UTF-8 bytes because the messages contain Polish letters; the loop converts them
        // with QString::fromUtf8 before comparing.
        const char *Message;
    } cases[] = {
        {{"--nope", "stations"}, "Nieznana opcja: --nope"},
        {{"stations", "--nope=1"}, "Nieznana opcja: --nope"},
        {{"-x", "stations"}, "Nieznana opcja: -x"},
        {{"-hx"}, "Nieznana opcja: -hx"},
        {{"stations", "--db"}, "Brak wartości opcji --db."},
        {{"min", "1", "2", "--date"}, "Brak wartości opcji --date."},
        {{"--json=tak", "stations"}, "Opcja --json nie przyjmuje wartości."},
        {{"--help=1"}, "Opcja --help nie przyjmuje wartości."},
        {{"--db", "", "stations"}, "Opcja --db wymaga nazwy pliku bazy danych."},
        {{"", "stations"}, "Nie podano polecenia."},
        {{"--db", "x", "", "min", "1"}, "Nie podano polecenia."},
        {{"--db=  ", "stations"}, "Opcja --db wymaga nazwy pliku bazy danych."},
        {{"--format", "xml", "stations"}, "Nieznana postać wyniku: xml (dozwolone: text, json, csv, xlsx)."},
        {{"--date", "2026-02-30", "stations"}, "Nieprawidłowa data: 2026-02-30 (oczekiwano RRRR-MM-DD)."},
        {{"--date", "1899-12-31", "stations"}, "Nieprawidłowa data: 1899-12-31 (rok spoza zakresu 1900–2100)."},
        // the first refusal in the order given; an option's value is never taken for an option
        {{"--bad", "--db"}, "Nieznana opcja: --bad"},
        {{"--db", "--nope", "--worse"}, "Nieznana opcja: --worse"},
        // help is no way around a wrong command line
        {{"--help", "--nope"}, "Nieznana opcja: --nope"},
    };
    // The joined arguments are streamed into the failure message, so a failing row can be told
    // from the others.
    for (const auto &c : cases)
        EXPECT_EQ(Refusal(c.Args), QString::fromUtf8(c.Message)) << c.Args.join(u' ').toStdString();
}

TEST(CliCommandLine, OptionsGoBeforeOrAfterTheCommand)
{
    const struct {
        QStringList Args;
        const char *Command;
        QStringList Rest;
        // A predicate on the parsed options. A null predicate marks a row that must be refused;
        // for such rows Command and Rest are not checked.
        std::function<bool(const TCliOptions &)> Holds;
        const char *What;
    } cases[] = {
        {{}, "", {}, [](const TCliOptions &o) { return o.Date == QDate::currentDate() && !o.Json && !o.Csv; },
         "defaults"},
        {{"--db", "a.dat", "min", "1", "2"}, "min", {"1", "2"},
         [](const TCliOptions &o) { return o.DBFileName == "a.dat"; }, "before"},
        {{"min", "1", "--db", "a.dat", "2"}, "min", {"1", "2"},
         [](const TCliOptions &o) { return o.DBFileName == "a.dat"; }, "between"},
        {{"min", "1", "2", "--db=a.dat", "--date=2026-12-20"}, "min", {"1", "2"},
         [](const TCliOptions &o) { return o.DBFileName == "a.dat" && o.Date == QDate(2026, 12, 20); }, "inline"},
        {{"--db", "a.dat", "--db", "b.dat", "editions"}, "editions", {},
         [](const TCliOptions &o) { return o.DBFileName == "b.dat"; }, "the last value counts"},
        {{"--date", "-0001", "stations"}, "", {}, nullptr, "refused: a value is taken even when it starts with a dash"},
        {{"batch", "-"}, "batch", {"-"}, [](const TCliOptions &) { return true; }, "a lone dash is an argument"},
        {{"--server", "wot", "--db", "dys", "check"}, "check", {},
         [](const TCliOptions &o) { return o.DBServer == "wot" && o.DBFileName == "dys"; }, "server"},
        {{"--format", "csv", "--json", "stations"}, "stations", {},
         [](const TCliOptions &o) { return o.Json && !o.Csv; }, "--json after --format csv"},
        {{"--json", "--format", "CSV", "stations"}, "stations", {},
         [](const TCliOptions &o) { return !o.Json && o.Csv; }, "--format csv after --json"},
        {{"--format=text", "stations"}, "stations", {}, [](const TCliOptions &o) { return !o.Json && !o.Csv; },
         "text"},
        {{"--format", "xlsx", "--output", "w.xlsx", "min", "1", "2"}, "min", {"1", "2"},
         [](const TCliOptions &o) { return o.Xlsx && !o.Csv && !o.Json && o.Output == "w.xlsx"; }, "xlsx to a file"},
        {{"--format", "xlsx", "--json", "stations"}, "stations", {},
         [](const TCliOptions &o) { return o.Json && !o.Xlsx; }, "--json after --format xlsx"},
        {{"stations", "--output=a.csv", "--format", "csv"}, "stations", {},
         [](const TCliOptions &o) { return o.Csv && !o.Xlsx && o.Output == "a.csv"; }, "--output after the command"},
        {{"--output", "", "stations"}, "", {}, nullptr, "refused: an empty --output"},
        {{"stations", "--filter", "kra", "--type", "N", "--type=LHS", "--border", "--junction"}, "stations", {},
         [](const TCliOptions &o) {
             // Repeated --type options collect in the order given, whether written as separate or
             // inline values: "--type N" then "--type=LHS" gives {"N", "LHS"}.
             return o.Filter == "kra" && o.Types == QStringList{"N", "LHS"} && o.Border && o.Junction;
         },
         "stations' options"},
        {{"route", "1", "2", "--via", "a,,b", "--via=c", "--transition1", "t1", "--junction1", "j1", "--transition2",
          "t2", "--junction2", "j2"},
         "route",
         {"1", "2"},
         [](const TCliOptions &o) {
             // --via splits on commas, drops empty pieces, and adds to what earlier --via options
             // gave: "a,,b" then "c" gives {"a", "b", "c"}.
             return o.Via == QStringList{"a", "b", "c"} && o.Transition1 == "t1" && o.Junction1 == "j1"
                    && o.Transition2 == "t2" && o.Junction2 == "j2";
         },
         "route's options"},
    };
    for (const auto &c : cases) {
        // Refused rows only have to be refused; their message is not compared, since the first
        // test covers the wording.
        if (!c.Holds) {
            EXPECT_NE(Refusal(c.Args), QStringLiteral("(accepted)")) << c.What;
            continue;
        }
        const TCliCommandLine line = Parse(c.Args);
        // None of these rows asks for help or version, so each must come back as a plain run.
        EXPECT_EQ(line.Action, TCliCommandLine::TAction::Run) << c.What;
        EXPECT_EQ(line.Command, QString::fromUtf8(c.Command)) << c.What;
        // Args holds only the positionals after the command, with option values taken out: "min 1
        // --db a.dat 2" leaves {"1", "2"}.
        EXPECT_EQ(line.Options.Args, c.Rest) << c.What;
        EXPECT_TRUE(c.Holds(line.Options)) << c.What;
    }
}

// Help wins wherever it appears, even after the command's arguments and even over --version:
// "--version -h" gives Help. Version applies only when help is absent.
TEST(CliCommandLine, HelpAndVersion)
{
    using A = TCliCommandLine::TAction;
    const struct {
        QStringList Args;
        A Action;
    } cases[] = {
        {{"--help"}, A::Help},       {{"-h"}, A::Help},           {{"min", "1", "--help"}, A::Help},
        {{"--version"}, A::Version}, {{"--version", "-h"}, A::Help}, {{"stations"}, A::Run},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Parse(c.Args).Action, c.Action) << c.Args.join(u' ').toStdString();
}

// The usage text names every option the parser takes, in the columns it always had.
TEST(CliCommandLine, UsageNamesEveryOption)
{
    const QString usage = CliUsage();
    // Walks every name of every option the parser accepts. One-letter names are spelled with a
    // single dash ("h" becomes "-h"); longer names get two dashes.
    for (const QCommandLineOption &option : CliOptions()) {
        for (const QString &name : option.names()) {
            const QString spelled = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            // The name must be followed by a space, a comma, ']' or a newline. This keeps a name
            // that is a prefix of another (such as --junction inside --junction1) from passing
            // only through the longer name.
            EXPECT_TRUE(usage.contains(spelled + u' ') || usage.contains(spelled + u',') || usage.contains(spelled + u']')
                        || usage.contains(spelled + u'\n'))
                << spelled.toStdString();
        }
    }
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Użycie: dystanser-cli [opcje] POLECENIE [argumenty]\n\nPolecenia:\n")));
    // Fixes the header and the first three option lines exactly, including the padding that lines
    // up the descriptions. A change in column width or wording fails here, and the full usage text
    // is printed.
    EXPECT_TRUE(usage.contains(QStringLiteral("\nOpcje:\n"
                                              "  --db PLIK        plik bazy danych (domyślnie jak w programie: DYS.ini "
                                              "lub Dane/Dys.dat)\n"
                                              "  --server HOST    serwer Firebird (bez niego: silnik wbudowany)\n"
                                              "  --date RRRR-MM-DD  dzień obliczeń (domyślnie dziś)\n")))
        << usage.toStdString();
    // Pins the last line of the text, so nothing may be appended after the closing example.
    EXPECT_TRUE(usage.endsWith(QStringLiteral("KRAKÓW GŁÓWNY).\n")));
}

} // namespace
