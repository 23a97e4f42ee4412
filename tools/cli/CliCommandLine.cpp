/*
 * Each option is described once, in two tables: the global ones with their help text, and the
 * command ones, whose help is in the command list. CliOptions turns both tables into
 * QCommandLineOption values. CliUsage builds the help from the global table and fixed texts.
 * CliParseCommandLine registers the same options, parses the line, then copies and checks each
 * value into a TCliCommandLine. Parse and value errors are raised as TUsageError before --help or
 * --version is looked at.
 */
#include "CliCommandLine.h"

#include "CliInput.h"
#include "DysArguments.h"

#include <QCommandLineParser>

namespace {

// The global options, in the order "--help" lists them: the names, the value's name in the
// help (empty for a switch), the description.
struct TGlobalOption {
    // A one-letter name is shown with a single dash, a longer one with two.
    QStringList Names;
    // An empty string makes the option a switch that takes no value, both for the parser and in
    // the help.
    const char *Value;
    const char *Help;
};

const QList<TGlobalOption> &GlobalOptions()
{
    static const QList<TGlobalOption> options = {
        {{"db"}, "PLIK", "plik bazy danych (domyślnie jak w programie: DYS.ini lub Dane/Dys.dat)"},
        {{"server"}, "HOST", "serwer Firebird (bez niego: silnik wbudowany)"},
        {{"date"}, "RRRR-MM-DD", "dzień obliczeń (domyślnie dziś)"},
        {{"format"}, "text|json|csv|xlsx",
         "postać wyniku: tekst (domyślnie), JSON, CSV (średniki, UTF-8) albo skoroszyt Excela (xlsx)"},
        {{"output"}, "PLIK", "wynik polecenia z tabelą zapisany do pliku zamiast na standardowe wyjście"},
        {{"json"}, "", "to samo co --format json"},
        {{"help", "h"}, "", "ten opis"},
        {{"version"}, "", "wersja programu, data kompilacji i wersja silnika bazy danych"},
    };
    return options;
}

// The options of the commands, described with their command in "--help".
const QList<TGlobalOption> &CommandOptions()
{
    // These are registered with the parser like the global ones but left out of the Opcje list.
    // Their empty help is never shown, because the Commands text describes them.
    static const QList<TGlobalOption> options = {
        {{"filter"}, "TEKST", ""},   {{"type"}, "N|W|LHS", ""}, {{"border"}, "", ""},
        {{"junction"}, "", ""},      {{"via"}, "W1,W2,...", ""}, {{"transition1"}, "S", ""},
        {{"junction1"}, "S", ""},    {{"transition2"}, "S", ""}, {{"junction2"}, "S", ""},
        {{"listen"}, "ADRES", ""},   {{"port"}, "N", ""},        {{"quiet"}, "", ""},
        {{"from-file"}, "PLIK", ""}, {{"matrix"}, "", ""},
        {{"relations"}, "PLIK", ""},
    };
    return options;
}

QCommandLineOption OptionOf(const TGlobalOption &AOption)
{
    // QCommandLineOption treats an empty value name as a switch, so --json takes no value while
    // --db requires one.
    return QCommandLineOption(AOption.Names, QString::fromUtf8(AOption.Help), QString::fromUtf8(AOption.Value));
}

// How "--help" names an option: "--db PLIK", "--help, -h".
QString Syntax(const TGlobalOption &AOption)
{
    QStringList names;
    for (const QString &name : AOption.Names)
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString syntax = names.join(QStringLiteral(", "));
    // Only the first character is tested: an empty value name leaves nothing after the option's
    // names.
    if (*AOption.Value)
        syntax += u' ' + QString::fromUtf8(AOption.Value);
    return syntax;
}

const char *const Commands =
    "Polecenia:\n"
    "  stations [--filter TEKST] [--type N|W|LHS]... [--border] [--junction]\n"
    "                            stacje wykazu ważnego w dniu obliczeń\n"
    "  editions                  wydania wykazu\n"
    "  min STACJA1 STACJA2       odległość minimalna (wszystkie warianty, najlepszy oznaczony)\n"
    "  route STACJA1 STACJA2 [--via W1,W2,...] [--transition1 S] [--junction1 S]\n"
    "                            [--transition2 S] [--junction2 S]\n"
    "                            odległość rzeczywista po drodze przewozu\n"
    "  batch [PLIK|-]            odległości relacji STACJA1;STACJA2[;DATA][;PRZEZ...] (po jednej\n"
    "                            w wierszu; separator ';', tabulator lub ',', UTF-8 lub windows-1250)\n"
    "  table STACJA... [--from-file PLIK|-] [--matrix]\n"
    "                            tabela odległości minimalnych między wszystkimi parami stacji\n"
    "                            (do 200; plik: stacja w wierszu albo pierwsze pole CSV);\n"
    "                            trójkąt, z --matrix pełna macierz w obu kierunkach\n"
    "  diff DATA1 DATA2 [--relations PLIK]\n"
    "                            co zmieniło się między wykazami obowiązującymi w dwa dni (RRRR-MM-DD):\n"
    "                            stacje, stacje węzłowe, odległości między węzłami; z --relations także\n"
    "                            relacje STACJA1;STACJA2 pliku, których odległość minimalna się zmieniła\n"
    "  import KATALOG PLIK       buduje bazę danych z plików CSV katalogu\n"
    "  check                     sprawdza plik bazy danych: pieczęć, tryb tylko do odczytu,\n"
    "                            wydania wykazu, liczby wierszy\n"
    "  history [--filter TEKST]  historia obliczeń programu okienkowego (najnowsze pierwsze)\n"
    "  serve [--listen ADRES] [--port N] [--quiet]\n"
    "                            usługa HTTP z odpowiedziami JSON (domyślnie 127.0.0.1, port 8790;\n"
    "                            --port 0: dowolny wolny port; --quiet: bez dziennika żądań)\n";

const char *const Stations =
    "Stację podaje się numerem (same cyfry) albo dokładną nazwą (wielkość liter bez znaczenia;\n"
    "litera bez polskiego znaku pasuje też do polskiej: KRAKOW GLOWNY to KRAKÓW GŁÓWNY).\n";

const char *const Output =
    "Wynik każdego polecenia poza serve to tabela; --output PLIK zapisuje go do pliku w wybranej\n"
    "postaci (plik powstaje w całości albo wcale; po błędzie polecenia zostaje, jaki był).\n"
    "Skoroszyt Excela (--format xlsx) trafia do pliku --output albo na standardowe wyjście,\n"
    "jeśli jest ono potokiem lub plikiem; na terminal nie jest wypisywany.\n";

// The output form an option asks for; the last of --json and --format wins.
void ApplyFormat(const QString &AValue, TCliOptions &AOptions)
{
    // The value is trimmed and compared without regard to case, so " JSON " is accepted, while the
    // error quotes it as given. All three flags are assigned, so text clears each of them and any
    // format replaces what an earlier one set.
    const QString format = AValue.trimmed().toLower();
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv")
        && format != QLatin1String("xlsx"))
        throw TUsageError{QStringLiteral("Nieznana postać wyniku: %1 (dozwolone: text, json, csv, xlsx).").arg(AValue)};
    AOptions.Json = format == QLatin1String("json");
    AOptions.Csv = format == QLatin1String("csv");
    AOptions.Xlsx = format == QLatin1String("xlsx");
}

} // namespace

QList<QCommandLineOption> CliOptions()
{
    QList<QCommandLineOption> options;
    for (const TGlobalOption &o : GlobalOptions())
        options << OptionOf(o);
    for (const TGlobalOption &o : CommandOptions())
        options << OptionOf(o);
    return options;
}

QString CliUsage()
{
    QString usage = QStringLiteral("Użycie: dystanser-cli [opcje] POLECENIE [argumenty]\n\n");
    usage += QString::fromUtf8(Commands);
    usage += QStringLiteral("\nOpcje:\n");
    // A short name and its description in columns; a long one keeps two spaces before it.
    for (const TGlobalOption &o : GlobalOptions())
        usage += QStringLiteral("  ") + Syntax(o).leftJustified(15) + QStringLiteral("  ") + QString::fromUtf8(o.Help)
                 + u'\n';
    usage += u'\n' + QString::fromUtf8(Output);
    usage += u'\n' + QString::fromUtf8(Stations);
    return usage;
}

TCliCommandLine CliParseCommandLine(const QStringList &AArguments)
{
    const QList<QCommandLineOption> options = CliOptions();
    QCommandLineParser parser;
    // "-h" and "--help" alike; "-abc" is one unknown option, not three.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    // The Polish refusal from DysArgumentRefusal is preferred; when it is empty, Qt's own error
    // text is raised instead.
    if (!parser.parse(AArguments)) {
        const QString refusal = DysArgumentRefusal(options, AArguments);
        throw TUsageError{refusal.isEmpty() ? parser.errorText() : refusal};
    }

    TCliCommandLine line;
    TCliOptions &o = line.Options;
    // This stays today unless a --date is given. Each --date value goes through CliParseDate, and
    // the last one stays.
    o.Date = QDate::currentDate();
    // Every value is checked, in the order given; for each option the last one counts.
    for (const QString &db : parser.values(QStringLiteral("db"))) {
        // An empty name would silently mean the configured database.
        if (db.trimmed().isEmpty())
            throw TUsageError{QStringLiteral("Opcja --db wymaga nazwy pliku bazy danych.")};
        o.DBFileName = db;
    }
    // value() gives the last --server given, or an empty string when there is none; an empty
    // string leaves the configured server in place.
    o.DBServer = parser.value(QStringLiteral("server"));
    for (const QString &date : parser.values(QStringLiteral("date")))
        o.Date = CliParseDate(date);
    // --json and --format say the same thing: taken in the order they were given.
    qsizetype format = 0;
    // optionNames lists the options once per occurrence in the order given, so the counter pairs
    // the n-th "format" name with the n-th --format value. With --format csv --json the result is
    // JSON; with --json --format csv it is CSV.
    const QStringList formats = parser.values(QStringLiteral("format"));
    for (const QString &name : parser.optionNames()) {
        if (name == QLatin1String("format")) {
            ApplyFormat(formats.at(format++), o);
        } else if (name == QLatin1String("json")) {
            // Clearing the other two flags lets --json override an earlier --format csv or xlsx,
            // exactly as --format json would.
            o.Json = true;
            o.Csv = false;
            o.Xlsx = false;
        }
    }
    // Like --db, every --output is checked, and a blank name is refused rather than kept.
    for (const QString &output : parser.values(QStringLiteral("output"))) {
        if (output.trimmed().isEmpty())
            throw TUsageError{QStringLiteral("Opcja --output wymaga nazwy pliku.")};
        o.Output = output;
    }
    o.Filter = parser.value(QStringLiteral("filter"));
    o.Types = parser.values(QStringLiteral("type"));
    // "--via A,B --via C" gives A, B, C; empty pieces, as in "A,,B", are dropped.
    for (const QString &via : parser.values(QStringLiteral("via")))
        o.Via << via.split(u',', Qt::SkipEmptyParts);
    o.Border = parser.isSet(QStringLiteral("border"));
    o.Junction = parser.isSet(QStringLiteral("junction"));
    // For these single-valued options the last value given counts, and an empty string means the
    // option was not given.
    o.Transition1 = parser.value(QStringLiteral("transition1"));
    o.Junction1 = parser.value(QStringLiteral("junction1"));
    o.Transition2 = parser.value(QStringLiteral("transition2"));
    o.Junction2 = parser.value(QStringLiteral("junction2"));
    o.Listen = parser.value(QStringLiteral("listen"));
    o.Port = parser.value(QStringLiteral("port"));
    o.Quiet = parser.isSet(QStringLiteral("quiet"));
    for (const QString &file : parser.values(QStringLiteral("from-file"))) {
        if (file.trimmed().isEmpty())
            throw TUsageError{QStringLiteral("Opcja --from-file wymaga nazwy pliku.")};
        o.FromFile = file;
    }
    o.Matrix = parser.isSet(QStringLiteral("matrix"));
    o.Relations = parser.value(QStringLiteral("relations"));

    // The first positional word is the command and is removed from Args, which then holds only the
    // command's own arguments.
    o.Args = parser.positionalArguments();
    if (!o.Args.isEmpty()) {
        line.Command = o.Args.takeFirst();
        // An empty word where the command goes is no command: the words after it would
        // otherwise be left unread.
        if (line.Command.isEmpty())
            throw TUsageError{QStringLiteral("Nie podano polecenia.")};
    }
    // This is reached only when nothing above threw. --help wins over --version, and either is set
    // even when a command was named.
    if (parser.isSet(QStringLiteral("help")))
        line.Action = TCliCommandLine::TAction::Help;
    else if (parser.isSet(QStringLiteral("version")))
        line.Action = TCliCommandLine::TAction::Version;
    return line;
}
