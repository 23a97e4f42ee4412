// One test program per folder: a QApplication (offscreen in CTest) so widget tests can run,
// and the Polish locale the program itself uses, whatever the machine's.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A fixture whose SetUpTestSuite failed has its tests reported as skipped, and CTest counts a
// skipped test as no failure. Such a run ends here, as a failure, before any test of the
// suite is reported skipped.
class TSuiteSetUpCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed()) {
            std::fprintf(stderr, "The set-up of test suite %s failed (above).\n", suite->name());
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    // A window under test that was not told which program tries another list would start this
    // test program in its place, which would run every test again, and so on without end.
    if (argc > 1 && std::strcmp(argv[1], "--probe-list") == 0) {
        std::fputs("Program testów nie sprawdza wykazów: ustaw ListProbeProgram okna.\n", stderr);
        return 2;
    }
    // The user's own settings and caches stay out of the tests, both ways: a DYS.ini on the
    // machine would change what a test reads, and a list a test opens would be written into it.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Open to look into: some tests run the tool as another user, who has no settings there.
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TSuiteSetUpCheck);
    return RUN_ALL_TESTS();
}
