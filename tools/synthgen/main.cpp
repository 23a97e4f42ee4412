// dystanser-synthgen: a synthetic CSV import source of any size, for benchmarks.

#include "SyntheticNetwork.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace samplegen;

namespace {

const char *const Usage =
    "Użycie: dystanser-synthgen --stations N --junctions M [--seed S] KATALOG_WYJŚCIOWY\n"
    "  zapisuje pliki CSV wykazu o N stacjach, w tym M węzłowych (ten sam seed: te same pliki)\n";

// Accepts any text that toLongLong parses as a number not below AMin. AValue is written even when
// parsing fails.
bool readNumber(const QString &AText, qint64 AMin, qint64 &AValue)
{
    bool ok = false;
    AValue = AText.toLongLong(&ok);
    return ok && AValue >= AMin;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    SyntheticParameters parameters;
    bool haveStations = false, haveJunctions = false;
    QString outDir;
    // Options may come in any order. Each option that takes a value consumes the next argument
    // through ++i. The first argument without a leading '-' becomes the output directory, and a
    // second such argument is a usage error.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        qint64 value = 0;
        const bool takesValue = arg == u"--stations" || arg == u"--junctions" || arg == u"--seed";
        // The value is checked before the branches below, so a missing or negative value is
        // reported with the option's name.
        if (takesValue && (i + 1 >= args.size() || !readNumber(args[i + 1], 0, value))) {
            err << "Opcja " << arg << " wymaga liczby nieujemnej.\n" << Usage;
            return 2;
        }
        if (arg == u"--stations") {
            // Capped at 1000000000 before narrowing to int; buildSyntheticSource still rejects
            // more than 899999 stations.
            parameters.Stations = int(std::min<qint64>(value, 1000000000));
            haveStations = true;
            ++i;
        } else if (arg == u"--junctions") {
            parameters.Junctions = int(std::min<qint64>(value, 1000000000));
            haveJunctions = true;
            ++i;
        } else if (arg == u"--seed") {
            parameters.Seed = std::uint64_t(value);
            ++i;
        } else if (!arg.startsWith(u'-') && outDir.isEmpty()) {
            outDir = arg;
        } else {
            err << Usage;
            return 2;
        }
    }
    // Stations and junctions must both be given, even though SyntheticParameters has defaults for
    // them. The seed falls back to its default.
    if (!haveStations || !haveJunctions || outDir.isEmpty()) {
        err << Usage;
        return 2;
    }
    // Parameter errors from buildSyntheticSource arrive as ToolError and give exit code 1, while
    // usage errors give 2.
    try {
        const ImportSource source = buildSyntheticSource(parameters);
        writeImportSource(source, outDir);
        out << "Stacji " << source.Stations.size() << ", wpisów węzłowych " << source.JunctionEntries.size()
            << ", odległości " << source.Distances.size() << Qt::endl;
        return 0;
    } catch (const ToolError &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
}
