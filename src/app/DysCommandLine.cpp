/*
 * Parses the program's command line twice against one shared option set. Before QApplication
 * exists, only help, version and the list probe are answered; once the toolkit has consumed its
 * own options, anything left is an error. HelpText builds its option listing from the same
 * Options(), so the listing matches what the parser accepts.
 */
#include "DysCommandLine.h"
#include "DysArguments.h"
#include "DysListProbe.h"

#include <QCommandLineParser>

namespace DysCommandLine {

namespace {

// Key names shared by Options() and the isSet checks.
const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");

// The program's options, as "--help" lists them.
QList<QCommandLineOption> Options()
{
    return {QCommandLineOption({Help, QStringLiteral("h")}, QStringLiteral("ten opis")),
            QCommandLineOption(Version,
                               QStringLiteral("wersja programu, data kompilacji i wersja silnika bazy danych"))};
}

} // namespace

TResult BeforeWindowSystem(const QStringList &AArguments)
{
    // The probe is recognised only as the very first argument; everything after it is passed on
    // untouched and is not parsed here.
    if (AArguments.size() > 1 && AArguments.at(1) == QLatin1String(DysListProbe::Option))
        return {TAction::ProbeList, {}, AArguments.mid(2)};
    QCommandLineParser parser;
    // Single-dash words count as long options, so -version and -help work like their double-dash
    // forms.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(Options());
    // The toolkit's options are not known here: they are refused, if at all, after it
    // started (AfterWindowSystem).
    parser.parse(AArguments);
    if (parser.isSet(Help))
        return {TAction::Help, {}, {}};
    if (parser.isSet(Version))
        return {TAction::Version, {}, {}};
    return {};
}

TResult AfterWindowSystem(const QStringList &AArguments)
{
    const QList<QCommandLineOption> options = Options();
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(AArguments)) {
        const QString refusal = DysArgumentRefusal(options, AArguments);
        // A refusal worded by DysArgumentRefusal takes precedence; when it is empty, the parser's
        // own error text is used.
        return {TAction::Error, refusal.isEmpty() ? parser.errorText() : refusal, {}};
    }
    if (!parser.positionalArguments().isEmpty())
        return {TAction::Error, QStringLiteral("Nieoczekiwany argument: %1").arg(parser.positionalArguments().first()), {}};
    // (--help and --version were answered before the window system started.)
    return {};
}

QString HelpText()
{
    // The options in columns, from the very options the parser knows.
    QString options;
    for (const QCommandLineOption &option : Options()) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        options += QStringLiteral("  ") + names.join(QStringLiteral(", ")).leftJustified(10) + QStringLiteral("   ")
                   + option.description() + u'\n';
    }
    return QStringLiteral(
        "Użycie: dystanser [--version] [--help]\n"
        "\n"
        "Dystanser podaje taryfowe odległości kolejowe między stacjami według wykazu WOT\n"
        "obowiązującego w wybranym dniu. Wykaz wyłącznie czyta z bazy danych Firebird.\n"
        "\n"
        "Opcje:\n")
        + options
        + QStringLiteral(
        "  Przyjmuje też opcje biblioteki okien Qt, np. -platform, -style, -display.\n"
        "\n"
        "Ustawienia (sekcja [DB]: DBComputerName, DBFileName, DBPassword) czyta z pierwszego\n"
        "istniejącego pliku: ~/.config/dystanser/DYS.ini (lub $XDG_CONFIG_HOME/dystanser/DYS.ini),\n"
        "/etc/dystanser/DYS.ini, DYS.ini obok programu. Bez nich otwiera Dane/Dys.dat obok\n"
        "programu, a gdy go nie ma: ../share/dystanser/Dys.dat.\n"
        "Wiersz poleceń: dystanser-cli --help. Podręcznik: man dystanser.\n");
}

} // namespace DysCommandLine
