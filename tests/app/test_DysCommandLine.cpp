// The program's command line: its own two options, the window toolkit's options passed on,
// anything else refused (exit code 2 in main).

#include "DysCommandLine.h"

#include <gtest/gtest.h>

namespace {

using DysCommandLine::TAction;

TEST(DysCommandLine, SortsTheArguments)
{
    const struct {
        QStringList Args;
        TAction Action;
        const char *Message;
    } cases[] = {
        {{}, TAction::Run, ""},
        {{"--version"}, TAction::Version, ""},
        {{"--help"}, TAction::Help, ""},
        {{"-h"}, TAction::Help, ""},
        {{"-platform", "offscreen"}, TAction::Run, ""},
        {{"--platform=offscreen", "-reverse"}, TAction::Run, ""},
        {{"-style", "fusion", "--version"}, TAction::Version, ""},
        {{"--verbose"}, TAction::Error, "Nieznana opcja: --verbose"},
        {{"-x"}, TAction::Error, "Nieznana opcja: -x"},
        {{"-reverse=1"}, TAction::Error, "Nieznana opcja: -reverse=1"},
        {{"-style"}, TAction::Error, "Brak wartości opcji -style."},
        {{"plik.dat"}, TAction::Error, "Nieoczekiwany argument: plik.dat"},
        {{"-"}, TAction::Error, "Nieoczekiwany argument: -"},
        // The window's child trying another list; only in the first place.
        {{"--probe-list", "/dane/Dys.dat", "2026-12-12"}, TAction::ProbeList, ""},
        {{"-style", "fusion", "--probe-list"}, TAction::Error, "Nieznana opcja: --probe-list"},
    };
    for (const auto &c : cases) {
        const DysCommandLine::TResult r = DysCommandLine::Parse(c.Args);
        const std::string what = c.Args.join(u' ').toStdString();
        EXPECT_EQ(r.Action, c.Action) << what;
        EXPECT_EQ(r.Message, QString::fromUtf8(c.Message)) << what;
        if (r.Action == TAction::ProbeList)
            EXPECT_EQ(r.ProbeArgs, c.Args.mid(1)) << what;
    }
}

TEST(DysCommandLine, HelpEndsWithALineFeed)
{
    EXPECT_TRUE(DysCommandLine::HelpText().endsWith(u'\n'));
    EXPECT_TRUE(DysCommandLine::HelpText().contains(QStringLiteral("--version")));
}

} // namespace
