// The programs' dlopen answers the engine's ICU probes in the folder of the ICU already
// loaded (one open per name), and leaves every other name to the dynamic loader; with
// DYS_ICU_PROBE=0 it leaves every name to the loader.

#include <dlfcn.h>
#include <link.h>

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// The loaded ICU common library's full name, e.g. "/lib/x86_64-linux-gnu/libicuuc.so.72".
QString LoadedIcu()
{
    QString found;
    ::dl_iterate_phdr(
        [](dl_phdr_info *AInfo, size_t, void *AFound) -> int {
            const QString name = QString::fromLocal8Bit(AInfo->dlpi_name);
            if (!name.section(u'/', -1).startsWith(QLatin1String("libicuuc.so.")))
                return 0;
            *static_cast<QString *>(AFound) = name;
            return 1;
        },
        &found);
    return found;
}

// What dlopen of AName gives: whether it loaded, and the loader's message when not.
struct TOpened {
    bool Loaded = false;
    QString Error;
};

TOpened Open(const QByteArray &AName)
{
    ::dlerror();
    void *handle = ::dlopen(AName.constData(), RTLD_LAZY);
    if (!handle)
        return {false, QString::fromLocal8Bit(::dlerror())};
    ::dlclose(handle);
    return {true, {}};
}

// Sets DYS_ICU_PROBE for one scope (unset when AValue is null), and puts back what was there.
class TProbeSwitch {
public:
    explicit TProbeSwitch(const char *AValue) : FHad(qEnvironmentVariableIsSet("DYS_ICU_PROBE")),
                                                FOld(qgetenv("DYS_ICU_PROBE"))
    {
        if (AValue)
            qputenv("DYS_ICU_PROBE", AValue);
        else
            qunsetenv("DYS_ICU_PROBE");
    }
    ~TProbeSwitch()
    {
        if (FHad)
            qputenv("DYS_ICU_PROBE", FOld);
        else
            qunsetenv("DYS_ICU_PROBE");
    }

private:
    bool FHad;
    QByteArray FOld;
};

TEST(DysIcuProbe, AnswersIcuNamesInTheLoadedFolder)
{
    const QString loaded = LoadedIcu();
    ASSERT_FALSE(loaded.isEmpty()) << "Qt links ICU; none is loaded";
    const QString folder = loaded.section(u'/', 0, -2) + u'/';
    const struct {
        QByteArray Name;
        bool Loads;
        QString ErrorNames; // the file the failure names; empty when it loads
    } cases[] = {
        {"libicuuc.so.4_19", false, folder + "libicuuc.so.4_19"},
        {"libicui18n.so.52", false, folder + "libicui18n.so.52"},
        {loaded.section(u'/', -1).toLocal8Bit(), true, {}},
        {"libm.so.6", true, {}},                  // not ICU: the loader's own search
        {"libnot-there-at-all.so.1", false, {}},  // not ICU: the loader's own message
    };
    // Unset, or set to anything but "0": answered.
    for (const char *setting : {static_cast<const char *>(nullptr), "1", ""}) {
        const TProbeSwitch probe(setting);
        for (const auto &c : cases) {
            const TOpened opened = Open(c.Name);
            EXPECT_EQ(opened.Loaded, c.Loads) << c.Name.constData() << " DYS_ICU_PROBE=" << (setting ? setting : "(unset)");
            if (!opened.Loaded && !c.ErrorNames.isEmpty()) {
                EXPECT_TRUE(opened.Error.startsWith(c.ErrorNames)) << c.Name.constData() << ": " << qPrintable(opened.Error);
            }
        }
    }
}

void InThisProgram() {}

// Linked as the programs link it: the process's dlopen is the program's own.
TEST(DysIcuProbe, IsTheDlopenOfTheProgramThatLinksIt)
{
    Dl_info dlopenFrom{}, program{};
    ASSERT_NE(::dladdr(::dlsym(RTLD_DEFAULT, "dlopen"), &dlopenFrom), 0);
    ASSERT_NE(::dladdr(reinterpret_cast<void *>(&InThisProgram), &program), 0);
    EXPECT_EQ(dlopenFrom.dli_fbase, program.dli_fbase) << "dlopen comes from " << dlopenFrom.dli_fname;
}

// Switched off for diagnosis: an ICU name is the loader's to search, and its message names
// the bare name it was given, not a file in ICU's folder.
TEST(DysIcuProbe, SwitchedOffEveryNameGoesToTheLoader)
{
    const QString loaded = LoadedIcu();
    ASSERT_FALSE(loaded.isEmpty()) << "Qt links ICU; none is loaded";
    const TProbeSwitch off("0");
    for (const QByteArray name : {QByteArray("libicuuc.so.4_19"), QByteArray("libicui18n.so.52")}) {
        const TOpened opened = Open(name);
        EXPECT_FALSE(opened.Loaded) << name.constData();
        EXPECT_TRUE(opened.Error.startsWith(QString::fromLatin1(name) + u':')) << qPrintable(opened.Error);
    }
    EXPECT_TRUE(Open(loaded.section(u'/', -1).toLocal8Bit()).Loaded) << "the loaded ICU is still found";
}

} // namespace
