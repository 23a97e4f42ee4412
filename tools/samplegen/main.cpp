// dystanser-samplegen: the sample network description turned into the CSV import source.

#include "DistanceProbe.h"
#include "ImportCheck.h"
#include "NetworkDescription.h"
#include "SourceBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace samplegen;

namespace {

// Printed to standard error, with exit code 2, whenever the arguments match none of the three
// forms main accepts.
const char *const Usage =
    "Użycie:\n"
    "  dystanser-samplegen KATALOG_OPISU KATALOG_WYJŚCIOWY\n"
    "      zapisuje pliki CSV wykazu zbudowane z opisu sieci i sprawdza je\n"
    "  dystanser-samplegen --check KATALOG_CSV\n"
    "      sprawdza pliki CSV wykazu (dowolnego źródła)\n"
    "  dystanser-samplegen --distance KATALOG_CSV RRRR-MM-DD STACJA1 STACJA2\n"
    "      odległość minimalna tak, jak liczy ją program (stacja: nazwa albo numer)\n";

// A function-local static gives one lazily created stream per process, so every function writes
// through the same buffered stream, and Qt::endl flushes it.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Prints every problem, then one summary line if there were any. The result becomes the exit code:
// 0 for no problems and 1 otherwise.
int report(const QStringList &AProblems)
{
    for (const QString &problem : AProblems)
        err() << problem << Qt::endl;
    if (!AProblems.isEmpty())
        err() << "Znaleziono błędy w plikach wykazu." << Qt::endl;
    return AProblems.isEmpty() ? 0 : 1;
}

// Reading adds its problems to the same list before the check results are appended, so a file that
// fails to read is reported together with the check findings. The counts line is printed only when
// the list stays empty.
int check(const QString &ADir)
{
    QStringList problems;
    const ImportSource source = readImportSource(ADir, problems);
    problems << checkImportSource(source);
    if (problems.isEmpty())
        out() << "Wykaz poprawny: " << source.Stations.size() << " wierszy stacji, " << source.JunctionEntries.size()
              << " wpisów węzłowych, " << source.Distances.size() << " odległości." << Qt::endl;
    return report(problems);
}

// Nothing here catches ToolError; it propagates to main, which prints it and returns 1. The
// summary prints one line per edition in the build result.
int generate(const QString &ADescriptionDir, const QString &AOutDir)
{
    const BuildResult result = buildImportSource(readNetworkDescription(ADescriptionDir));
    writeImportSource(result.Source, AOutDir);

    out() << "Linie główne: " << result.MainLines << ", odgałęzienia: " << result.Branches << Qt::endl;
    for (const EditionSummary &e : result.Editions)
        out() << "Wydanie " << e.Edition.From.toString(Qt::ISODate) << " - " << e.Edition.To.toString(Qt::ISODate)
              << ": stacji " << e.Stations << ", węzłowych " << e.Junctions << ", liczonych jako węzłowe "
              << e.Counted << ", stacji przejścia " << e.TransitionStations << " (za nimi " << e.BehindTransition
              << "), wąskotorowych " << e.Narrow << ", LHS " << e.Lhs << " (z \"/\" " << e.LhsWithTransition
              << "), granicznych " << e.Border << ", bez czynności " << e.WithoutFunctions << ", z czasami otwarcia "
              << e.WithOpeningTimes << ", par odległości " << e.DistancePairs << Qt::endl;

    // What was written is read back and checked as any import source would be.
    QStringList problems;
    const ImportSource written = readImportSource(AOutDir, problems);
    problems << checkImportSource(written);
    return report(problems);
}

// AArgs holds exactly the four items main passes: the CSV directory, the date and the two
// stations. Problems reading the directory end the run before the date is parsed, and an invalid
// date throws ToolError, which main turns into exit code 1.
int distance(const QStringList &AArgs)
{
    QStringList problems;
    const ImportSource source = readImportSource(AArgs[0], problems);
    if (!problems.isEmpty())
        return report(problems);
    const QDate day = WOTIsoDate(AArgs[1]);
    if (!day.isValid())
        throw ToolError(QStringLiteral("Niepoprawna data \"%1\" (oczekiwano RRRR-MM-DD).").arg(AArgs[1]));
    const ProbeResult result = minimalDistance(source, day, AArgs[2], AArgs[3]);
    out() << result.Km << " km  " << result.Route << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        // The forms are told apart by argument count and first word. A two-argument call whose
        // first word starts with '-' but is not --check falls through to the usage text.
        if (args.size() == 2 && args[0] == u"--check")
            return check(args[1]);
        if (args.size() == 5 && args[0] == u"--distance")
            return distance(args.mid(1));
        if (args.size() == 2 && !args[0].startsWith(u'-'))
            return generate(args[0], args[1]);
        err() << Usage;
        return 2;
    } catch (const ToolError &e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
}
