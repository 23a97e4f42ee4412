// Values read from the list are checked before the model takes them: a damaged or hand-made
// database with a value out of its range is refused with a Polish message naming the table,
// the row and the column, instead of a shift by a wild station type or an overflowing sum.

#include "FbTestDatabase.h"
#include "MvWotCrypt.h"
#include "import/WOTImporter.h"
#include "import/WOTSqlScript.h"
#include "uDMWOT.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace MvWotCrypt;

// A small valid list written straight into a new database (not through the importer, which
// refuses such values), the schema's own range checks taken away, then AChange applied.
void Build(const QString &APath, const QString &AChange)
{
    // The database is built from the schema script step by step: a step marked Commit commits, and
    // any other step runs its SQL.
    TDbConnection c;
    c.Params = FbTestLocalParams(APath, QStringLiteral("SYSDBA"), QString());
    c.Params.CharacterSet = QStringLiteral("UTF8");
    c.CreateDatabase();
    QFile schema(WOTSchemaFile());
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    for (const TScriptStep &step : SplitScript(QString::fromUtf8(schema.readAll()))) {
        if (step.Commit)
            c.Commit();
        else
            c.ExecuteImmediate(step.Sql);
    }
    c.Commit();
    // With these checks dropped, the later change can store values the schema would reject, so the
    // refusal under test must come from the reading code.
    for (const char *constraint : {"T_STACJE drop constraint CK_STACJE_TYP",
                                   "T_STACJE_WEZLOWE drop constraint CK_STACJE_WEZLOWE_KM",
                                   "T_OKRESY drop constraint CK_OKRESY_ZAKRES",
                                   "T_STACJE drop constraint CK_STACJE_ZAKRES"})
        c.ExecuteImmediate(QStringLiteral("alter table ") + QLatin1String(constraint));
    c.Commit();
    const QString dates = QStringLiteral("'2026-01-01', '2026-12-31'");
    c.ExecuteImmediate("insert into T_OKRESY (OK_ID, OK_OD, OK_DO) values (1, " + dates + ")");
    c.ExecuteImmediate("insert into T_CZYNNOSCI (CZ_ID, CZ_SYMBOL, CZ_OPIS) values (1, 'WG', 'Wagonowe')");
    // Row goes into ST_ID and Id into ST_ST_ID. Each number is stored through CryptNumber with a
    // mask made from that pair, so any change to ST_NUMER must use the same mask, as the
    // seven-digit case does with (9, 3).
    const struct {
        int Row, Id, Numer;
        const char *Name;
    } stations[] = {{1, 3, 300, "POZNAN"}, {2, 7, 700, "KUTNO"}, {3, 9, 900, "KOLO"}};
    for (const auto &s : stations)
        c.ExecuteImmediate(QStringLiteral("insert into T_STACJE (ST_ID, ST_ST_ID, ST_NUMER, ST_NAZWA, ST_GRANICZNA, "
                                          "ST_TYP, ST_DATA_OD, ST_DATA_DO, ST_AKTYWNA) values (%1, %2, %3, '%4', 0, "
                                          "0, %5, 1)")
                               .arg(s.Row)
                               .arg(s.Id)
                               .arg(CryptNumber(s.Numer, CryptMask(s.Id, s.Row)))
                               .arg(CryptText(QString::fromLatin1(s.Name)), dates));
    // Station 9 gets function 1 ('WG') and is linked to junction 3 at 120 km and to junction 7 at
    // 45 km.
    c.ExecuteImmediate("insert into T_STACJE_CZYNNOSCI (SC_ST_ST_ID, SC_CZ_ID, SC_DATA_OD, SC_DATA_DO) "
                       "values (9, 1, " + dates + ")");
    for (const auto &[junction, km] : {std::pair(3, 120), std::pair(7, 45)})
        c.ExecuteImmediate(QStringLiteral("insert into T_STACJE_WEZLOWE (SW_NORM_ST_ST_ID, SW_WEZL_ST_ST_ID, "
                                          "SW_ODLEGLOSC, SW_DATA_OD, SW_DATA_DO) values (9, %1, %2, %3)")
                               .arg(junction)
                               .arg(km)
                               .arg(dates));
    // The distance 165 between stations 3 and 7 is stored under mask (3, 7); the test later reads
    // it back with the ids in the other order, 7 then 3.
    c.ExecuteImmediate(QStringLiteral("insert into T_ODLEGLOSCI (OD_ID, OD_ST_ST_ID1, OD_ST_ST_ID2, OD_ODLEGLOSC, "
                                      "OD_DATA_OD, OD_DATA_DO) values (1, 3, 7, %1, %2)")
                           .arg(CryptNumber(165, CryptMask(3, 7)))
                           .arg(dates));
    // An empty change leaves the valid list that the first case expects to be taken.
    if (!AChange.isEmpty())
        c.ExecuteImmediate(AChange);
    c.Commit();
    c.Close();
}

} // namespace

// Each case builds its own database in a fresh temporary folder, so no change carries over to the
// next case.
TEST(WOTStoredValuesTest, ValuesOutOfRangeRefuseTheList)
{
    const struct {
        const char *Name;
        QString Change;
        QStringList Says; // table, row, column, value
    } cases[] = {
        {"valid list", {}, {}},
        {"station type 5", "update T_STACJE set ST_TYP = 5 where ST_ST_ID = 9",
         {"tabela T_STACJE", "ST_ST_ID = 9", "kolumna ST_TYP ma wartość 5"}},
        {"station type -1", "update T_STACJE set ST_TYP = -1 where ST_ST_ID = 7",
         {"tabela T_STACJE", "ST_ST_ID = 7", "kolumna ST_TYP ma wartość -1"}},
        {"station identifier 0", "update T_STACJE set ST_ST_ID = 0 where ST_ID = 2",
         {"tabela T_STACJE", "ST_ID = 2", "kolumna ST_ST_ID ma wartość 0"}},
        {"station number of seven digits",
         QStringLiteral("update T_STACJE set ST_NUMER = %1 where ST_ID = 3").arg(CryptNumber(1000000, CryptMask(9, 3))),
         {"tabela T_STACJE", "ST_ID = 3", "kolumna ST_NUMER ma wartość 1000000"}},
        {"junction distance 2147483647",
         "update T_STACJE_WEZLOWE set SW_ODLEGLOSC = 2147483647 where SW_WEZL_ST_ST_ID = 3",
         {"tabela T_STACJE_WEZLOWE", "SW_WEZL_ST_ST_ID = 3", "kolumna SW_ODLEGLOSC ma wartość 2147483647"}},
        {"negative junction distance", "update T_STACJE_WEZLOWE set SW_ODLEGLOSC = -5 where SW_WEZL_ST_ST_ID = 7",
         {"tabela T_STACJE_WEZLOWE", "SW_WEZL_ST_ST_ID = 7", "kolumna SW_ODLEGLOSC ma wartość -5"}},
        {"function identifier -1", "insert into T_CZYNNOSCI (CZ_ID, CZ_SYMBOL, CZ_OPIS) values (-1, 'X', 'X')",
         {"tabela T_CZYNNOSCI", "CZ_ID = -1", "kolumna CZ_ID ma wartość -1"}},
        {"edition ending before it begins", "update T_OKRESY set OK_DO = '2025-01-01'",
         {"tabela T_OKRESY", "kolumna OK_DO"}},
        // Dates the list cannot mean: two editions on one day, days outside 1900-2100, a
        // station that would be missing on every day.
        {"overlapping editions", "insert into T_OKRESY (OK_ID, OK_OD, OK_DO) values (2, '2026-12-01', '2027-11-30')",
         {"tabela T_OKRESY", "kolumna OK_OD", "po 2026-12-31, końcu poprzedniego okresu; okresy nie mogą się nakładać"}},
        {"edition inside another", "insert into T_OKRESY (OK_ID, OK_OD, OK_DO) values (2, '2026-03-01', '2026-03-31')",
         {"tabela T_OKRESY", "kolumna OK_OD", "nakładać"}},
        {"edition from 1899", "update T_OKRESY set OK_OD = '1899-12-31'",
         {"tabela T_OKRESY", "kolumna OK_OD", "(dozwolone: 1900-01-01..2100-12-31)"}},
        {"edition until 2101", "update T_OKRESY set OK_DO = '2101-01-01'",
         {"tabela T_OKRESY", "kolumna OK_DO", "(dozwolone: 1900-01-01..2100-12-31)"}},
        {"station valid from after its end",
         "update T_STACJE set ST_DATA_OD = '2026-12-31', ST_DATA_DO = '2026-01-01' where ST_ST_ID = 7",
         {"tabela T_STACJE", "ST_ST_ID = 7", "kolumna ST_DATA_DO", "(dozwolone: nie przed ST_DATA_OD)"}},
        {"junction distance of the procedure",
         QStringLiteral("update T_ODLEGLOSCI set OD_ODLEGLOSC = %1").arg(CryptNumber(2147483647, CryptMask(3, 7))),
         {"tabela SP_ODLEGLOSC_OBLICZ", "ID1 = 3, ID2 = 7", "kolumna OD_ODLEGLOSC ma wartość 2147483647"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString db = dir.filePath("Dys.dat");
        Build(db, c.Change);
        TDMWOT module;
        module.SetDBNazwaPliku(db);
        module.PrepareDatabase();
        module.ConnectWithDatabase();
        // Both reads sit inside the try. A refusal from either ReadWOTData, for the date
        // 2026-08-01 inside the edition, or ReadDistance is then checked against the expected
        // message parts.
        try {
            module.ReadWOTData(QDate(2026, 8, 1));
            int km = 0;
            module.ReadDistance(7, 3, km);
            // Reaching this line means nothing was thrown, which only the valid case may do, and
            // then the stored 165 km must come back.
            EXPECT_TRUE(c.Says.isEmpty()) << "the list was taken";
            EXPECT_EQ(km, 165);
        } catch (const MvException &e) {
            // A thrown refusal for the valid case stops the check here. Otherwise the message must
            // start with the Polish damaged-list sentence and contain every expected part.
            ASSERT_FALSE(c.Says.isEmpty()) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().startsWith("Wykaz w bazie danych jest uszkodzony")) << e.Message().toStdString();
            for (const QString &part : c.Says)
                EXPECT_TRUE(e.Message().contains(part)) << e.Message().toStdString() << " / " << part.toStdString();
        }
    }
}
