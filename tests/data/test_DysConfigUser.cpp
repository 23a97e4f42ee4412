// The list file the user opened, remembered in the user's own settings file.

#include "setup/DysConfig.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DysConfigUser, SavesTheFileNameKeepingEverythingElse)
{
    const struct {
        const char *Before; // nullptr: no file yet
        const char *After;
        bool Readable = true; // false: a file the reader refuses, kept as it was around the new name
    } cases[] = {
        {nullptr, "[DB]\nDBFileName=/dane/nowy.dat\n"},
        {"", "[DB]\nDBFileName=/dane/nowy.dat\n"},
        {"[db]\ndbfilename=/stary.dat\n", "[db]\nDBFileName=/dane/nowy.dat\n"},
        {"; uwaga\n[Okno]\nA=1\n[DB]\nDBPassword=x\nDBFileName=/stary.dat\n[Inne]\nDBFileName=zostaje\n",
         "; uwaga\n[Okno]\nA=1\n[DB]\nDBPassword=x\nDBFileName=/dane/nowy.dat\n[Inne]\nDBFileName=zostaje\n"},
        {"[DB]\nDBComputerName=serwer\n", "[DB]\nDBFileName=/dane/nowy.dat\nDBComputerName=\n"},
        {"[Okno]\nA=1", "[Okno]\nA=1\n[DB]\nDBFileName=/dane/nowy.dat\n"},
        // Every section the reader takes for [DB] (it takes the last value of a key), and no
        // line the reader does not take for a section ends one.
        {"[DB]\nDBFileName=a\n[ db ]\nDBFileName=b\nDBComputerName=s\n",
         "[DB]\nDBFileName=/dane/nowy.dat\n[ db ]\nDBFileName=/dane/nowy.dat\nDBComputerName=\n"},
        {"[DB]\n[uwaga\nDBFileName=a\n", "[DB]\n[uwaga\nDBFileName=/dane/nowy.dat\n", false},
        // Written by Notepad on a Polish Windows (windows-1250): kept, as UTF-8.
        {"[DB]\r\nDBPassword=\xBF\xF3\xB3\xE6\r\n[\xA3\xF3" "d\x9F]\r\nA=\xA5\r\n",
         "[DB]\r\nDBFileName=/dane/nowy.dat\nDBPassword=żółć\r\n[Łódź]\r\nA=Ą\r\n"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("dystanser/DYS.ini");
        if (c.Before) {
            QDir().mkpath(dir.filePath("dystanser"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.Before);
        }
        TDysConfig::SaveUserDBFileName(QStringLiteral("/dane/nowy.dat"), path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << (c.Before ? c.Before : "(none)");
        EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8(c.After)) << (c.Before ? c.Before : "(none)");
        // What was written is what the configuration reads back.
        TIniFile ini;
        if (!c.Readable) {
            EXPECT_THROW(ini.Load(path), MvException) << c.Before;
            continue;
        }
        ASSERT_TRUE(ini.Load(path));
        EXPECT_EQ(ini.ReadString("DB", "DBFileName", {}), QStringLiteral("/dane/nowy.dat"));
    }
}

} // namespace
