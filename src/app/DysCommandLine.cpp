#include "DysCommandLine.h"
#include "DysListProbe.h"

namespace DysCommandLine {

namespace {

// The options the window toolkit reads itself (Qt's QGuiApplication and QApplication, and
// the X11 ones), with and without a value. Qt accepts them with one dash or two.
const QStringList ToolkitWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "title", "name",
    "visual", "ncols", "cmap", "qmljsdebugger", "translation", "font", "fn", "background", "bg",
    "foreground", "fg", "button", "btn", "im", "inputstyle"};
const QStringList ToolkitSwitches = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

} // namespace

TResult Parse(const QStringList &AArgs)
{
    if (!AArgs.isEmpty() && AArgs.first() == QLatin1String(DysListProbe::Option))
        return {TAction::ProbeList, {}, AArgs.mid(1)};
    for (int i = 0; i < AArgs.size(); ++i) {
        const QString &arg = AArgs[i];
        if (arg == QLatin1String("--version"))
            return {TAction::Version, {}, {}};
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return {TAction::Help, {}, {}};
        if (!arg.startsWith(u'-') || arg.size() == 1)
            return {TAction::Error, QStringLiteral("Nieoczekiwany argument: %1").arg(arg), {}};
        QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool inlineValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (ToolkitSwitches.contains(name) && !inlineValue)
            continue;
        if (ToolkitWithValue.contains(name)) {
            if (!inlineValue && ++i >= AArgs.size())
                return {TAction::Error, QStringLiteral("Brak wartości opcji %1.").arg(arg), {}};
            continue;
        }
        return {TAction::Error, QStringLiteral("Nieznana opcja: %1").arg(arg), {}};
    }
    return {};
}

QString HelpText()
{
    return QStringLiteral(
        "Użycie: dystanser [--version] [--help]\n"
        "\n"
        "Dystanser podaje taryfowe odległości kolejowe między stacjami według wykazu WOT\n"
        "obowiązującego w wybranym dniu. Wykaz wyłącznie czyta z bazy danych Firebird.\n"
        "\n"
        "Opcje:\n"
        "  --help, -h   ten opis\n"
        "  --version    wersja programu, data kompilacji i wersja silnika bazy danych\n"
        "  Przyjmuje też opcje biblioteki okien Qt, np. -platform, -style, -display.\n"
        "\n"
        "Ustawienia (sekcja [DB]: DBComputerName, DBFileName, DBPassword) czyta z pierwszego\n"
        "istniejącego pliku: ~/.config/dystanser/DYS.ini (lub $XDG_CONFIG_HOME/dystanser/DYS.ini),\n"
        "/etc/dystanser/DYS.ini, DYS.ini obok programu. Bez nich otwiera Dane/Dys.dat obok\n"
        "programu, a gdy go nie ma: ../share/dystanser/Dys.dat.\n"
        "Wiersz poleceń: dystanser-cli --help. Podręcznik: man dystanser.\n");
}

} // namespace DysCommandLine
