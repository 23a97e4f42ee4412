// The programs' dlopen answers the engine's ICU probes in the folder of the ICU already
// loaded (one open per name), and leaves every other name to the dynamic loader.

#include <dlfcn.h>
#include <link.h>

#include <QString>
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
    for (const auto &c : cases) {
        ::dlerror();
        void *handle = ::dlopen(c.Name.constData(), RTLD_LAZY);
        EXPECT_EQ(handle != nullptr, c.Loads) << c.Name.constData();
        if (handle)
            ::dlclose(handle);
        else if (!c.ErrorNames.isEmpty())
            EXPECT_TRUE(QString::fromLocal8Bit(::dlerror()).startsWith(c.ErrorNames)) << c.Name.constData();
    }
}

} // namespace
