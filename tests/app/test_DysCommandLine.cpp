// The program's command line: before the window system, only what needs no display; after
// it has taken its own options, anything left is refused (exit code 2 in main). That Qt
// takes its options is checked on the real program (tests/tools/test_version_help.cpp).

#include "DysCommandLine.h"

#include <gtest/gtest.h>

namespace {

using DysCommandLine::TAction;

struct TCase {
    QStringList Args; // after the program's name
    TAction Action;
    const char *Message;
};

void Check(const char *AStep, DysCommandLine::TResult (*AParse)(const QStringList &), const TCase &ACase)
{
    const DysCommandLine::TResult r = AParse(QStringList{QStringLiteral("dystanser")} + ACase.Args);
    const std::string what = std::string(AStep) + ": " + ACase.Args.join(u' ').toStdString();
    EXPECT_EQ(r.Action, ACase.Action) << what;
    EXPECT_EQ(r.Message, QString::fromUtf8(ACase.Message)) << what;
    if (r.Action == TAction::ProbeList)
        EXPECT_EQ(r.ProbeArgs, ACase.Args.mid(1)) << what;
}

TEST(DysCommandLine, BeforeTheWindowSystemAnswersWhatNeedsNoDisplay)
{
    const TCase cases[] = {
        {{}, TAction::Run, ""},
        {{"--version"}, TAction::Version, ""},
        {{"--help"}, TAction::Help, ""},
        {{"-h"}, TAction::Help, ""},
        {{"--version", "--help"}, TAction::Help, ""},
        // the toolkit's options, not known yet, do not hide the program's own
        {{"-style", "fusion", "--version"}, TAction::Version, ""},
        {{"-platform", "offscreen", "-h"}, TAction::Help, ""},
        // judged once the window system has taken its own
        {{"-platform", "offscreen"}, TAction::Run, ""},
        {{"--verbose"}, TAction::Run, ""},
        {{"plik.dat"}, TAction::Run, ""},
        // The window's child trying another list; only in the first place.
        {{"--probe-list", "/dane/Dys.dat", "2026-12-12"}, TAction::ProbeList, ""},
        {{"-style", "fusion", "--probe-list"}, TAction::Run, ""},
    };
    for (const TCase &c : cases)
        Check("before", DysCommandLine::BeforeWindowSystem, c);
}

TEST(DysCommandLine, AfterTheWindowSystemAnythingLeftIsRefused)
{
    const TCase cases[] = {
        {{}, TAction::Run, ""},
        {{"--verbose"}, TAction::Error, "Nieznana opcja: --verbose"},
        {{"-x"}, TAction::Error, "Nieznana opcja: -x"},
        {{"--geometry=10x10"}, TAction::Error, "Nieznana opcja: --geometry"},
        {{"--version=1"}, TAction::Error, "Opcja --version nie przyjmuje wartości."},
        {{"plik.dat"}, TAction::Error, "Nieoczekiwany argument: plik.dat"},
        {{"-"}, TAction::Error, "Nieoczekiwany argument: -"},
        {{"--probe-list", "/dane/Dys.dat", "2026-12-12"}, TAction::Error, "Nieznana opcja: --probe-list"},
        {{"plik.dat", "--verbose"}, TAction::Error, "Nieznana opcja: --verbose"},
    };
    for (const TCase &c : cases)
        Check("after", DysCommandLine::AfterWindowSystem, c);
}

TEST(DysCommandLine, HelpNamesEveryOptionAndEndsWithALineFeed)
{
    const QString help = DysCommandLine::HelpText();
    EXPECT_TRUE(help.endsWith(u'\n'));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Użycie: dystanser [--version] [--help]\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("\n  --help, -h   ten opis\n"
                                             "  --version    wersja programu, data kompilacji i wersja silnika bazy "
                                             "danych\n  Przyjmuje też opcje biblioteki okien Qt")))
        << help.toStdString();
}

} // namespace
