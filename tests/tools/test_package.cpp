// The Debian package, unpacked into a temporary folder as "dpkg -x" would: both programs
// answer --version, and dystanser-cli finds the list the package carries from any working
// folder. Runs on the package "cpack -G DEB" left in the build folder; skips without one.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TRun RunProgram(const QString &AProgram, const QStringList &AArgs, const QString &AWorkingDir,
         const QProcessEnvironment &AEnvironment)
{
    QProcess process;
    process.setWorkingDirectory(AWorkingDir);
    process.setProcessEnvironment(AEnvironment);
    process.start(AProgram, AArgs);
    process.waitForFinished(120000);
    TRun run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The newest dystanser_*.deb in the build folder; empty when none was built.
QString BuiltPackage()
{
    const QFileInfoList found = QDir(QStringLiteral(DYS_BINARY_DIR))
                                    .entryInfoList({QStringLiteral("dystanser_*.deb")}, QDir::Files, QDir::Time);
    return found.isEmpty() ? QString() : found.first().absoluteFilePath();
}

TEST(Package, UnpackedProgramsWorkFromAnyFolder)
{
    const QString package = BuiltPackage();
    if (package.isEmpty())
        GTEST_SKIP() << "no package in " DYS_BINARY_DIR ": build one with \"cpack -G DEB\" in build/";
    if (QFileInfo::exists(QStringLiteral("/etc/dystanser/DYS.ini")))
        GTEST_SKIP() << "/etc/dystanser/DYS.ini decides on this machine";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess unpack;
    unpack.start(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root.path()});
    ASSERT_TRUE(unpack.waitForFinished(120000));
    ASSERT_EQ(unpack.exitCode(), 0) << unpack.readAllStandardError().toStdString();

    const QDir usr(root.filePath(QStringLiteral("usr")));
    for (const char *path : {"bin/dystanser", "bin/dystanser-cli", "share/dystanser/Dys.dat",
                             "share/dystanser/Dys.dat.sha256", "share/man/man1/dystanser.1.gz",
                             "share/man/man1/dystanser-cli.1.gz", "share/doc/dystanser/copyright",
                             "share/doc/dystanser/changelog.gz", "share/applications/dystanser.desktop"})
        EXPECT_TRUE(QFileInfo::exists(usr.filePath(QString::fromLatin1(path)))) << path;

    // The manual pages render without a warning wherever man is installed.
    QProcess man;
    for (const char *page : {"share/man/man1/dystanser.1.gz", "share/man/man1/dystanser-cli.1.gz"}) {
        man.start(QStringLiteral("man"), {"--warnings", "-l", usr.filePath(QString::fromLatin1(page))});
        if (!man.waitForFinished(60000))
            break; // no man here
        EXPECT_EQ(man.exitCode(), 0) << page;
        EXPECT_EQ(man.readAllStandardError(), QByteArray()) << page;
        EXPECT_TRUE(man.readAllStandardOutput().contains("dystanser")) << page;
    }

    // No settings of the user's own, and a working folder that is neither of the package's.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), elsewhere.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString cli = usr.filePath(QStringLiteral("bin/dystanser-cli"));

    for (const char *program : {"bin/dystanser", "bin/dystanser-cli"}) {
        const TRun version = RunProgram(usr.filePath(QString::fromLatin1(program)), {"--version"}, elsewhere.path(), env);
        EXPECT_EQ(version.ExitCode, 0) << program << ": " << version.Err.toStdString();
        EXPECT_TRUE(version.Out.contains(QStringLiteral("Silnik bazy danych: Firebird"))) << version.Out.toStdString();
        EXPECT_TRUE(version.Out.endsWith(u'\n'));
    }

    const TRun check = RunProgram(cli, {"check"}, elsewhere.path(), env);
    EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString() << check.Err.toStdString();
    EXPECT_TRUE(check.Out.contains(QDir::cleanPath(usr.filePath(QStringLiteral("share/dystanser/Dys.dat")))))
        << check.Out.toStdString();
    EXPECT_TRUE(check.Out.contains(QStringLiteral("zgodna"))) << check.Out.toStdString();

    const TRun min = RunProgram(cli, {"--date", "2026-12-20", "min", "050012", "040304"}, elsewhere.path(), env);
    EXPECT_EQ(min.ExitCode, 0) << min.Err.toStdString();
    EXPECT_TRUE(min.Out.contains(QStringLiteral("KRAKÓW GŁÓWNY"))) << min.Out.toStdString();
}

} // namespace
