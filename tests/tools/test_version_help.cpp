// "--version" and "--help" of both programs answer without a display or a database and end
// with a line feed; an unknown option exits with 2. The window program tells an unknown
// option from one of the window toolkit's once the toolkit has started: those cases run
// on the offscreen platform.

#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(VersionAndHelp, BothProgramsAnswer)
{
    const QString cli = QStringLiteral(DYS_BINARY_DIR "/bin/dystanser-cli");
    const QString program = QStringLiteral(DYS_BINARY_DIR "/bin/dystanser");
    const struct {
        QString Program;
        QStringList Args;
        int ExitCode;
        const char *Out; // the standard output begins with it; empty: it is empty
        const char *Err; // the standard error contains it
        bool Offscreen = false; // the window system can start
    } cases[] = {
        {cli, {"--version"}, 0, "dystanser-cli 0.", ""},
        {program, {"--version"}, 0, "dystanser 0.", ""},
        {cli, {"--help"}, 0, "Użycie: dystanser-cli", ""},
        {program, {"-h"}, 0, "Użycie: dystanser", ""},
        {cli, {"--wersja"}, 2, "", "Nieznana opcja: --wersja"},
        {program, {"--wersja"}, 2, "", "Nieznana opcja: --wersja", true},
        {program, {"Dys.dat"}, 2, "", "Nieoczekiwany argument: Dys.dat", true},
        // Qt takes its own options, with one dash or two; what it leaves is refused
        {program, {"-platform", "offscreen", "-style", "fusion", "--reverse", "--wersja"}, 2, "",
         "Nieznana opcja: --wersja", true},
        {program, {"-style", "fusion", "-x"}, 2, "", "Nieznana opcja: -x", true},
        {program, {"-style", "fusion", "--version"}, 0, "dystanser 0.", ""},
        {program, {"-platform", "offscreen", "--help"}, 0, "Użycie: dystanser", ""},
        {cli, {"--help", "--wersja"}, 2, "", "Nieznana opcja: --wersja"},
        {cli, {"--json=1"}, 2, "", "Opcja --json nie przyjmuje wartości."},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const auto &c : cases) {
        QProcess process;
        QProcessEnvironment caseEnv = env;
        if (c.Offscreen)
            caseEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(caseEnv);
        process.start(c.Program, c.Args);
        ASSERT_TRUE(process.waitForFinished(60000));
        const std::string what = (c.Program.section(u'/', -1) + u' ' + c.Args.join(u' ')).toStdString();
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(process.exitCode(), c.ExitCode) << what << ": " << err.toStdString();
        if (*c.Out)
            EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.Out))) << what << ": " << out.toStdString();
        else
            EXPECT_TRUE(out.isEmpty()) << what << ": " << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.Err))) << what << ": " << err.toStdString();
        if (c.ExitCode == 0) {
            EXPECT_TRUE(out.endsWith(u'\n')) << what;
            EXPECT_TRUE(err.isEmpty()) << what << ": " << err.toStdString();
        }
    }
}

} // namespace
