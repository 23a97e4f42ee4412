// "Otwórz wykaz..." of a list the engine stalls or crashes on: another process tries it first,
// the window shows why it is refused, and the list open before keeps working.

#include "AppTestSupport.h"
#include "FbTestDamage.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

const int Kutno = 30110;
const int Koluszki = 10194;

class MainFormDamagedTest : public TSampleMainWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        // The watch of the child that tries the list: short, so a stall is over soon.
        qputenv("DYS_ENGINE_TIMEOUT", "1");
        OpenSampleWindow(QDate(2026, 12, 12));
    }
    void TearDown() override
    {
        qunsetenv("DYS_ENGINE_TIMEOUT");
        TSampleMainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(MainFormDamagedTest, AListTheEngineStallsOrCrashesOnIsRefusedInABoxAndTheOpenListKeepsWorking)
{
    const struct {
        const char *Name;
        TFbDamage Damage;
        QString Says;
    } cases[] = {
        {"the attach stalls", TFbDamage::AttachStalls, QStringLiteral("nie odpowiada od 1 s")},
        {"the detach hangs", TFbDamage::DetachHangs, QStringLiteral("nie odpowiada od 1 s")},
        {"the attach crashes", TFbDamage::AttachCrashes, QStringLiteral("Błąd krytyczny (SIGSEGV")},
    };
    const QString open = DMWOT->DBNazwaPliku();
    const int count = DMWOT->Stations()->Count();
    int km = 0;
    DMWOT->ReadDistance(Koluszki, Kutno, km);
    ASSERT_GT(km, 0);
    QTemporaryDir dir;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString damaged = dir.filePath(QStringLiteral("uszkodzony%1.dat").arg(++n));
        ASSERT_TRUE(FbWriteDamagedCopy(c.Damage, QStringLiteral(DYS_BINARY_DIR "/bin/Dane/Dys.dat"), damaged));
        Form->AskOpenFileName = [&](const QString &, const QString &) { return damaged; };
        Errors.clear();
        Form->AOpenWOT->trigger();
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors.first().contains(c.Says)) << Errors.first().toStdString();
        EXPECT_TRUE(Errors.first().contains(damaged)) << Errors.first().toStdString();
        EXPECT_EQ(DMWOT->DBNazwaPliku(), open);
        EXPECT_EQ(DMWOT->Stations()->Count(), count);
        int again = 0;
        DMWOT->ReadDistance(Koluszki, Kutno, again);
        EXPECT_EQ(again, km) << "the open list still answers";
    }
}
