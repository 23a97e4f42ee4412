// Importing a folder of CSV files: what lands in every table (read back as the program reads,
// user DYS with role R_WOT), the stored procedure, refusals of bad input, the read-only file.

#include "FbTestDatabase.h"
#include "MvWotCrypt.h"
#include "import/WOTImporter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace MvWotCrypt;

// Engine error codes, compared against the codes carried by EDbEngineError items.
constexpr int IscNoPriv = 335544352;          // no permission for an access to an object
constexpr int IscReadOnlyDatabase = 335544765; // update on a read-only database

// A small list: two editions, a station renamed between them, an inactive row, every type,
// a border station, a station counted like a junction, both orders of a distance pair.
// The columns of stacje.csv are given in an order of their own.
QMap<QString, QString> Fixture()
{
    return {
        {"okresy.csv", "od;do\n"
                       "2025-12-14;2026-12-12\n"
                       "2026-12-13;2027-12-11\n"},
        {"czynnosci.csv", "id;symbol;opis\n"
                          "1;WG;Przyjmowanie i wydawanie przesyłek wagonowych\n"
                          "\n"
                          "2;B;Rampa boczna\n"},
        {"stacje.csv", "nazwa;id;numer;typ;graniczna;czasy;od;do;aktywna\n"
                       "Poznań Główny;10;12345;N;0;;2025-12-14;2027-12-11;1\n"
                       "Kutno;20;23456;N;0;Pn-Pt 6.00-18.00;2025-12-14;2027-12-11;1\n"
                       "Koło;30;34567;N;0;;2025-12-14;2026-12-12;1\n"
                       "KOŁO 2;30;34568;N;0;;2026-12-13;2027-12-11;1\n"
                       "Hrubieszów LHS;40;70001;LHS;1;;2025-12-14;2027-12-11;1\n"
                       "Rudy Wąskotorowe;50;80002;W;0;;2025-12-14;2027-12-11;0\n"},
        {"stacje_czynnosci.csv", "stacja;czynnosc;od;do\n"
                                 "30;1;2025-12-14;2027-12-11\n"
                                 "30;2;2026-12-13;2027-12-11\n"},
        {"stacje_wezlowe.csv", "stacja;wezlowa;km;od;do\r\n"
                               "30;10;120;2025-12-14;2027-12-11\r\n"
                               "30;20;45;2025-12-14;2027-12-11\r\n"
                               "40;20;300;2025-12-14;2027-12-11\r\n"},
        {"odleglosci.csv", "wezlowa1;wezlowa2;km;od;do\n"
                           "20;10;165;2025-12-14;2026-12-12\n"
                           "10;20;166;2026-12-13;2027-12-11\n"
                           "20;20;0;2025-12-14;2027-12-11\n"},
    };
}

// Returns an empty array when the file cannot be opened; callers assert non-empty so a missing
// file is not taken as an unchanged one.
QByteArray FileHash(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class WOTImporterTest : public ::testing::Test {
protected:
    // Every path below lies inside FDir, so a failed temporary directory would make the whole test
    // meaningless.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Src() const { return FDir.filePath("src"); }
    QString Db() const { return FDir.filePath("out/Dys.dat"); }

    // The source folder is emptied first, so a file dropped from AFiles does not survive from an
    // earlier Write in the same test. Contents are written as UTF-8.
    void Write(const QMap<QString, QString> &AFiles)
    {
        QDir(Src()).removeRecursively();
        QDir().mkpath(Src());
        for (auto it = AFiles.cbegin(); it != AFiles.cend(); ++it) {
            QFile file(QDir(Src()).filePath(it.key()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value().toUtf8());
        }
    }

    // Writes the files and runs the import in one step; any refusal propagates as an exception to
    // the test.
    TWOTImportSummary Import(const QMap<QString, QString> &AFiles = Fixture())
    {
        Write(AFiles);
        return WOTImport(Src(), Db());
    }

    // Every row of a query, each row's values joined with '|' (nulls as "null").
    QStringList Rows(TDbConnection &AConn, const QString &ASql, const QVariant &ADate = {})
    {
        // The "data" parameter is bound only when a date is given, so queries without :data can
        // pass no date.
        TDbQuery q(AConn, ASql);
        if (ADate.isValid())
            q.SetParam("data", ADate);
        q.Open();
        QStringList rows;
        for (int r = 0; r < q.RecordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < q.FieldCount(); ++c)
                values << (q.IsNull(r, c) ? QStringLiteral("null") : q.AsString(r, c));
            // Joined with '|' so a whole row compares as one string in EXPECT_EQ.
            rows << values.join(u'|');
        }
        return rows;
    }

    // Root of both the source and output folders. QTemporaryDir removes it and everything in it
    // when the fixture is destroyed.
    QTemporaryDir FDir;
};

TEST_F(WOTImporterTest, EveryTableReadsBackAsWrittenThroughTheProgramsAccount)
{
    const TWOTImportSummary summary = Import();
    EXPECT_EQ(summary.OutFile, QFileInfo(Db()).absoluteFilePath());
    EXPECT_EQ(summary.Okresy, 2);
    EXPECT_EQ(summary.Czynnosci, 2);
    // Stacje counts distinct station ids (10, 20, 30, 40, 50), while StacjeWiersze counts rows;
    // station 30 has two rows, giving 5 and 6.
    EXPECT_EQ(summary.Stacje, 5);
    EXPECT_EQ(summary.StacjeWiersze, 6);
    EXPECT_EQ(summary.StacjeCzynnosci, 2);
    EXPECT_EQ(summary.StacjeWezlowe, 3);
    EXPECT_EQ(summary.Odleglosci, 3);

    TDbConnection conn;
    conn.Params = FbTestLocalParams(Db());
    conn.Open();

    EXPECT_EQ(Rows(conn, "select ok_od, ok_do from t_okresy ok order by ok.ok_od"),
              QStringList({"2025-12-14|2026-12-12", "2026-12-13|2027-12-11"}));
    EXPECT_EQ(Rows(conn, "select cz_id, cz_symbol, cz_opis from T_CZYNNOSCI cz order by cz_id"),
              QStringList({"1|WG|Przyjmowanie i wydawanie przesyłek wagonowych", "2|B|Rampa boczna"}));

    // Stations: row keys in file order, numbers and names decoded as the program decodes,
    // names in upper case by Polish rules.
    TDbQuery st(conn, "select * from T_STACJE order by st_id");
    st.Open();
    // Six rows: one per CSV row, including the inactive station 50.
    ASSERT_EQ(st.RecordCount(), 6);
    QStringList stations;
    for (int r = 0; r < st.RecordCount(); ++r) {
        // ST_ST_ID is the station id from the CSV; ST_ID is the row key assigned in file order.
        const qint64 id = st.AsInteger(r, st.FieldIndex("ST_ST_ID"));
        const qint64 rowId = st.AsInteger(r, st.FieldIndex("ST_ID"));
        // The stored number is decoded with a mask built from the station id and the row key, so
        // the same number stored for another row reads differently.
        const qint32 numer = CryptNumber(static_cast<qint32>(st.AsInteger(r, st.FieldIndex("ST_NUMER"))),
                                         CryptMask(id, rowId));
        // ST_TYP holds codes, not letters. Traced from the expected rows: N gives 0 (Poznań), W
        // gives 1 (Rudy), LHS gives 2 (Hrubieszów).
        stations << QStringList{QString::number(rowId), QString::number(id), QString::number(numer),
                                CryptText(st.AsString(r, st.FieldIndex("ST_NAZWA"))),
                                st.AsString(r, st.FieldIndex("ST_TYP")),
                                st.AsString(r, st.FieldIndex("ST_GRANICZNA")),
                                st.IsNull(r, st.FieldIndex("ST_CZASY")) ? "null" : st.AsString(r, st.FieldIndex("ST_CZASY")),
                                st.AsDate(r, st.FieldIndex("ST_DATA_OD")).toString(Qt::ISODate),
                                st.AsDate(r, st.FieldIndex("ST_DATA_DO")).toString(Qt::ISODate),
                                st.AsString(r, st.FieldIndex("ST_AKTYWNA"))}
                        .join(u'|');
    }
    EXPECT_EQ(stations, QStringList({
                            "1|10|12345|POZNAŃ GŁÓWNY|0|0|null|2025-12-14|2027-12-11|1",
                            "2|20|23456|KUTNO|0|0|Pn-Pt 6.00-18.00|2025-12-14|2027-12-11|1",
                            "3|30|34567|KOŁO|0|0|null|2025-12-14|2026-12-12|1",
                            "4|30|34568|KOŁO 2|0|0|null|2026-12-13|2027-12-11|1",
                            "5|40|70001|HRUBIESZÓW LHS|2|1|null|2025-12-14|2027-12-11|1",
                            "6|50|80002|RUDY WĄSKOTOROWE|1|0|null|2025-12-14|2027-12-11|0",
                        }));
    // Scrambled on disk: neither the name nor the number is stored as it reads.
    EXPECT_NE(Rows(conn, "select st_nazwa from T_STACJE where st_id = 4"), QStringList({"KOŁO 2"}));
    // Row key 4 is "KOŁO 2", number 34568; its raw column must differ from the plain value.
    EXPECT_NE(Rows(conn, "select st_numer from T_STACJE where st_id = 4"), QStringList({"34568"}));

    // "order by 1, 2" sorts by column position, giving a stable order for the comparison.
    EXPECT_EQ(Rows(conn, "select sc_st_st_id, sc_cz_id, sc_data_od, sc_data_do from T_STACJE_CZYNNOSCI "
                         "order by 1, 2"),
              QStringList({"30|1|2025-12-14|2027-12-11", "30|2|2026-12-13|2027-12-11"}));
    EXPECT_EQ(Rows(conn, "select sw_norm_st_st_id, sw_wezl_st_st_id, sw_odleglosc, sw_data_od, sw_data_do "
                         "from T_STACJE_WEZLOWE order by 1, 2"),
              QStringList({"30|10|120|2025-12-14|2027-12-11", "30|20|45|2025-12-14|2027-12-11",
                           "40|20|300|2025-12-14|2027-12-11"}));

    // Distances: the pair stored smaller identifier first, scrambled with its own mask.
    TDbQuery od(conn, "select od_id, od_st_st_id1, od_st_st_id2, od_odleglosc, od_data_od from t_odleglosci "
                      "order by od_id");
    od.Open();
    QStringList distances;
    for (int r = 0; r < od.RecordCount(); ++r) {
        // The stored pair's ids are also the mask inputs for the distance in the same row.
        const qint64 a = od.AsInteger(r, 1), b = od.AsInteger(r, 2);
        distances << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(od.AsInteger(r, 0))
                         .arg(a)
                         .arg(b)
                         .arg(CryptNumber(static_cast<qint32>(od.AsInteger(r, 3)), CryptMask(a, b)))
                         .arg(od.AsDate(r, 4).toString(Qt::ISODate));
    }
    // Row ids follow file order. The file's "20;10;165" comes back as 10|20, and the self pair
    // 20|20 keeps distance 0.
    EXPECT_EQ(distances, QStringList({"1|10|20|165|2025-12-14", "2|10|20|166|2026-12-13", "3|20|20|0|2025-12-14"}));
}

TEST_F(WOTImporterTest, TheProgramsQueriesRunWithTheProgramsPrivilegesOnly)
{
    Import();
    TDbConnection conn;
    conn.Params = FbTestLocalParams(Db());
    conn.Open();
    // 2026-12-20 falls in the second edition: station 30 is read through its "KOŁO 2" row and the
    // 10–20 distance through the row valid from 2026-12-13.
    const QDate date(2026, 12, 20);
    // The station query as the program writes it, :data twice.
    const QStringList stations = Rows(conn,
                                      "select st.st_st_id, od.od_id\n"
                                      "  from T_STACJE st\n"
                                      "    left outer join t_odleglosci od on\n"
                                      "      od.od_st_st_id1 = st.st_st_id and\n"
                                      "      od.od_st_st_id1 = od.od_st_st_id2 and\n"
                                      "      :data between od.od_data_od and od.od_data_do\n"
                                      "  where\n"
                                      "    :data between st.st_data_od and st.st_data_do and\n"
                                      "    st.st_aktywna > 0\n"
                                      "  order by st.st_st_id",
                                      date);
    // Station 50 is missing because st_aktywna is 0. Station 30 appears once because only one of
    // its rows covers the date. Only station 20 has a row paired with itself, od_id 3, so the
    // others join to null.
    EXPECT_EQ(stations, QStringList({"10|null", "20|3", "30|null", "40|null"}));
    // Both stacje_czynnosci.csv rows cover 2026-12-20, giving 2.
    EXPECT_EQ(Rows(conn, "select count(*) from T_STACJE_CZYNNOSCI sc where :data between sc.sc_data_od and sc.sc_data_do",
                   date),
              QStringList({"2"}));
    EXPECT_EQ(Rows(conn, "select count(*) from T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and sw.sw_data_do",
                   date),
              QStringList({"3"}));
    EXPECT_EQ(Rows(conn, "select count(*) from T_CZYNNOSCI cz"), QStringList({"2"}));
    conn.Close();

    // The same user without the role reads nothing: the grants go to the role alone.
    TDbConnection noRole;
    // The empty third value opens the connection without the role, so privileges granted to the
    // role do not apply.
    noRole.Params = FbTestLocalParams(Db(), "DYS", QString());
    noRole.Open();
    TDbQuery q(noRole, "select count(*) from T_STACJE");
    try {
        q.Open();
        FAIL() << "no exception";
    } catch (const EDbEngineError &e) {
        ASSERT_FALSE(e.Errors().isEmpty());
        // Only the first error item is checked for the no-privilege code.
        EXPECT_EQ(e.Errors().first().ErrorCode, IscNoPriv) << e.Message().toStdString();
    }
}

TEST_F(WOTImporterTest, TheStoredProcedureFindsAPairInEitherOrderAndItsMaskMatchesOurs)
{
    Import();
    TDbConnection conn;
    conn.Params = FbTestLocalParams(Db());
    conn.Open();
    // Procedure inputs are two station ids and a date; it returns at most one row.
    TDbQuery q(conn, "select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)");

    // (first id, second id, date, expected km or -1 for no row)
    struct Case {
        int A, B;
        QDate Date;
        int Km;
    };
    const Case cases[] = {
        {10, 20, QDate(2026, 6, 1), 165},
        {20, 10, QDate(2026, 6, 1), 165},
        {10, 20, QDate(2026, 12, 13), 166},   // the next edition's row
        {20, 20, QDate(2026, 6, 1), 0},       // a station counted like a junction: its own row
        {10, 10, QDate(2026, 6, 1), 0},       // a junction without a row of its own
        {30, 30, QDate(2026, 6, 1), -1},      // an ordinary station is no junction
        {10, 30, QDate(2026, 6, 1), -1},      // no distance for the pair
        {10, 20, QDate(2030, 1, 1), -1},      // outside every row
        {99, 99, QDate(2026, 6, 1), -1},      // no such station
    };
    for (const Case &c : cases) {
        q.SetParam("ID1", c.A);
        q.SetParam("ID2", c.B);
        q.SetParam("data", c.Date);
        q.OpenFirst();
        if (c.Km < 0) {
            EXPECT_EQ(q.RecordCount(), 0) << c.A << "-" << c.B;
            continue;
        }
        // One row is expected whenever a distance exists, in either order of the ids.
        ASSERT_EQ(q.RecordCount(), 1) << c.A << "-" << c.B;
        const qint64 id1 = q.AsInteger(0, q.FieldIndex("ID1"));
        const qint64 id2 = q.AsInteger(0, q.FieldIndex("ID2"));
        // Compared as unordered pairs: the test requires the same two ids back, not a particular
        // order.
        EXPECT_EQ(std::minmax(id1, id2), std::minmax<qint64>(c.A, c.B));
        const auto stored = static_cast<qint32>(q.AsInteger(0, q.FieldIndex("OD_ODLEGLOSC")));
        // The raw distance is decoded with the mask of the ids the procedure returned, so a
        // mismatch between the engine's mask and CryptMask fails here.
        EXPECT_EQ(CryptNumber(stored, CryptMask(id1, id2)), c.Km) << c.A << "-" << c.B;
        // Closed before the next case rebinds parameters and fetches again.
        q.Close();
    }
}

TEST_F(WOTImporterTest, TheProceduresMaskEqualsOursForLargeAndNegativeProducts)
{
    // Identifiers whose product overflows 32 bits; a junction asked for itself gives the
    // mask the database computes, which must be ours.
    QMap<QString, QString> files = Fixture();
    // 65536 × 65536 is exactly 2^32 and 2147483000 squared is about 4.6 × 10^18, so both products
    // pass the 32-bit range but fit in 64 bits.
    files["stacje.csv"] += "Wielki Węzeł;2147483000;99;N;0;;2025-12-14;2027-12-11;1\n"
                           "Drugi Węzeł;65536;98;N;0;;2025-12-14;2027-12-11;1\n";
    Import(files);
    TDbConnection conn;
    conn.Params = FbTestLocalParams(Db());
    conn.Open();
    TDbQuery q(conn, "select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)");
    // Each new station is asked for itself, which yields a row with no odleglosci entry, just as
    // case 10–10 did in the previous test.
    for (qint64 id : {Q_INT64_C(2147483000), Q_INT64_C(65536)}) {
        q.SetParam("ID1", id);
        q.SetParam("ID2", id);
        q.SetParam("data", QDate(2026, 1, 1));
        q.OpenFirst();
        ASSERT_EQ(q.RecordCount(), 1);
        // The raw column is compared with CryptMask itself, tying the engine's mask computation to
        // ours for these large ids.
        EXPECT_EQ(q.AsInteger(0, q.FieldIndex("OD_ODLEGLOSC")), CryptMask(id, id));
    }
    // A negative product in the engine's arithmetic, beside ours.
    TDbQuery m(conn, "select cast(mod(cast(:a as bigint) * cast(:b as integer), 2147483629) as integer) from rdb$database");
    // Each pair has a negative product; -2147483647 × 2147483647 still fits in bigint, so only the
    // sign of the mod result is under test.
    for (auto [a, b] : {std::pair<qint64, qint64>{-2147483647, 2147483647}, {-3, 5}, {123457, -987651}}) {
        m.SetParam("a", a);
        m.SetParam("b", b);
        m.Open();
        EXPECT_EQ(m.AsInteger(0, 0), CryptMask(a, b)) << a << " * " << b;
    }
}

TEST_F(WOTImporterTest, TheWrittenFileIsReadOnlyAndReadingItChangesNoByte)
{
    Import();
    // Hash of the freshly written file, the reference for both later checks.
    const QByteArray before = FileHash(Db());
    ASSERT_FALSE(before.isEmpty());
    {
        TDbConnection conn;
        conn.Params = FbTestLocalParams(Db());
        conn.Open();
        Rows(conn, "select * from T_STACJE");
        // current_date binds the procedure to today's date; whether it finds a row does not
        // matter, only that calling it writes nothing.
        Rows(conn, "select * from SP_ODLEGLOSC_OBLICZ(10, 20, current_date)");
    }
    EXPECT_EQ(FileHash(Db()), before);

    TDbConnection admin;
    // The administrator account asks for read-write access, so the refusal must come from the
    // database file itself, not from missing grants.
    admin.Params = FbTestLocalParams(Db(), "SYSDBA", QString());
    admin.Open(TDbAccess::ReadWrite);
    TDbQuery write(admin, "delete from T_STACJE");
    try {
        write.Execute();
        FAIL() << "no exception";
    } catch (const EDbEngineError &e) {
        bool readOnly = false;
        // The read-only code may appear in any item of the error, not only the first, so every
        // item is scanned.
        for (const TDbEngineErrorItem &item : e.Errors())
            readOnly = readOnly || item.ErrorCode == IscReadOnlyDatabase;
        EXPECT_TRUE(readOnly) << e.Message().toStdString();
    }
    admin.Close();
    // The failed delete must leave the file byte-identical too.
    EXPECT_EQ(FileHash(Db()), before);
    // Only the database and its seal are present; no working file survives a successful import.
    EXPECT_EQ(QDir(FDir.filePath("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Dys.dat", "Dys.dat.sha256"}));
}

TEST_F(WOTImporterTest, BadInputIsRefusedNamingFileAndLineAndLeavesNoFile)
{
    struct Case {
        const char *File;
        const char *Old; // text replaced in the fixture file
        const char *New;
        const char *Message;
    };
    const Case cases[] = {
        {"stacje.csv", "Koło;30;34567;N;0;;2025-12-14", "Koło;30;34567;N;0;;2026-13-01",
         "stacje.csv, wiersz 4: nieprawidłowa data „2026-13-01” w kolumnie od"},
        {"okresy.csv", "2026-12-13;2027-12-11", "2027-12-13;2027-12-11",
         "okresy.csv, wiersz 3: data w kolumnie od (2027-12-13) jest późniejsza niż data w kolumnie do (2027-12-11)"},
        {"okresy.csv", "2026-12-13;2027-12-11", "2026-12-12;2027-12-11",
         "okresy.csv, wiersz 3: okres nakłada się na okres z wiersza 2"},
        {"czynnosci.csv", "id;symbol;opis", "id;symbol;opis;kolor",
         "czynnosci.csv, wiersz 1: nieznana kolumna „kolor”"},
        {"stacje.csv", "typ;graniczna;czasy", "typ;czasy",
         "stacje.csv, wiersz 1: brak kolumny „graniczna”"},
        {"stacje.csv", "Kutno;20;23456;N;0;", "Kutno;20;23456;N;0;;",
         "stacje.csv, wiersz 3: oczekiwano 9 pól, a jest 10"},
        {"stacje_wezlowe.csv", "40;20;300", "40;99;300",
         "stacje_wezlowe.csv, wiersz 4: nie ma stacji o identyfikatorze 99 w pliku stacje.csv"},
        {"stacje_czynnosci.csv", "30;2;", "30;7;",
         "stacje_czynnosci.csv, wiersz 3: nie ma czynności o identyfikatorze 7 w pliku czynnosci.csv"},
        {"stacje.csv", "70001;LHS", "70001;S",
         "stacje.csv, wiersz 6: nieprawidłowy typ stacji „S” w kolumnie typ (dozwolone: N, W, LHS)"},
        {"odleglosci.csv", "20;10;165", "20;10;-165",
         "odleglosci.csv, wiersz 2: wartość -165 w kolumnie km spoza zakresu 0–99999"},
        {"stacje_wezlowe.csv", "30;20;45", "30;20;x45",
         "stacje_wezlowe.csv, wiersz 3: nieprawidłowa liczba „x45” w kolumnie km"},
        {"stacje.csv", "Kutno;20;23456", "Kutno;20;0",
         "stacje.csv, wiersz 3: wartość 0 w kolumnie numer spoza zakresu 1–999999"},
        {"stacje.csv", "Kutno;20;23456", "Kutno;20;1000000",
         "stacje.csv, wiersz 3: wartość 1000000 w kolumnie numer spoza zakresu 1–999999"},
        {"stacje.csv", "Kutno;20;", " ;20;",
         "stacje.csv, wiersz 3: pusta wartość w kolumnie nazwa"},
        {"stacje.csv", "KOŁO 2;30;34568;N;0;;2026-12-13", "KOŁO 2;30;34568;N;0;;2026-12-12",
         "stacje.csv, wiersz 5: stacja 30 ma już wiersz obowiązujący w tym samym czasie (wiersz 4)"},
        {"czynnosci.csv", "2;B;", "1;B;",
         "czynnosci.csv, wiersz 4: identyfikator czynności 1 powtórzony (pierwszy raz w wierszu 2)"},
        {"stacje.csv", "LHS;1;;", "LHS;2;;",
         "stacje.csv, wiersz 6: nieprawidłowa wartość „2” w kolumnie graniczna (dozwolone: 0, 1)"},
        {"stacje_wezlowe.csv", "30;20;45;2025-12-14;2027-12-11", "30;10;45;2026-12-13;2027-12-11",
         "stacje_wezlowe.csv, wiersz 3: stacja węzłowa 10 stacji 30 jest już podana w tym samym czasie (wiersz 2)"},
        {"odleglosci.csv", "20;20;0", "20;20;5",
         "odleglosci.csv, wiersz 4: odległość stacji od niej samej musi wynosić 0 (jest 5)"},
        {"odleglosci.csv", "10;20;166;2026-12-13", "10;20;166;2026-12-12",
         "odleglosci.csv, wiersz 3: odległość między stacjami 10 i 20 jest już podana w tym samym czasie (wiersz 2)"},
        // A distance the program would never ask for: station 30 has junction entries.
        {"odleglosci.csv", "20;20;0;2025-12-14", "30;20;7;2025-12-14",
         "odleglosci.csv, wiersz 4: stacja 30 nie jest w dniu 2025-12-14 stacją węzłową (ma stacje węzłowe w pliku "
         "stacje_wezlowe.csv i nie ma wiersza odległości do samej siebie), więc odległość między stacjami 20 i 30 "
         "nie byłaby nigdy użyta"},
        // Paired with itself only in the second edition: the first day of the first is named.
        {"odleglosci.csv", "20;20;0;2025-12-14;2027-12-11",
         "30;30;0;2026-12-13;2027-12-11\n20;30;7;2025-12-14;2027-12-11",
         "odleglosci.csv, wiersz 5: stacja 30 nie jest w dniu 2025-12-14 stacją węzłową (ma stacje węzłowe w pliku "
         "stacje_wezlowe.csv i nie ma wiersza odległości do samej siebie), więc odległość między stacjami 20 i 30 "
         "nie byłaby nigdy użyta"},
        // Two stations of one day under one name, whatever the letter case.
        {"stacje.csv", "KOŁO 2;30;34568", "kutno;30;34568",
         "stacje.csv, wiersz 5: nazwa „KUTNO” należy już do stacji z wiersza 3 obowiązującej w tym samym czasie "
         "(wyszukiwanie nie odróżnia tych nazw); stacje jednego dnia muszą mieć różne nazwy"},
        // ... or whatever the width: a width variant is no letter a name holds.
        {"stacje.csv", "KOŁO 2;30;34568", "ＫＵＴＮＯ;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+FF2B na pozycji 1 (dozwolone są litery alfabetu "
         "łacińskiego, cyfry, pojedyncze spacje i znaki - . , / ( ) ')"},
        // Look-alikes of another name: a Cyrillic letter among Latin ones, blanks that are no
        // space, two spaces, a mark laid over a letter, a ligature.
        {"stacje.csv", "KOŁO 2;30;34568", "\u041AUTNO;30;34568",
         "stacje.csv, wiersz 5: nazwa łączy litery różnych alfabetów: znak U+041A na pozycji 1 nie jest literą "
         "alfabetu łacińskiego"},
        {"stacje.csv", "KOŁO 2;30;34568", "KUT\u2800NO;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+2800 na pozycji 4 (dozwolone są litery alfabetu "
         "łacińskiego, cyfry, pojedyncze spacje i znaki - . , / ( ) ')"},
        {"stacje.csv", "KOŁO 2;30;34568", "KUTNO\u3164;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+3164 (znak sterujący lub niewidoczny) na pozycji 6"},
        {"stacje.csv", "KOŁO 2;30;34568", "KUTNO  AZORY;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera kilka spacji obok siebie na pozycji 6"},
        {"stacje.csv", "KOŁO 2;30;34568", "L\u0335ODZ;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+0335 na pozycji 2 (dozwolone są litery alfabetu "
         "łacińskiego, cyfry, pojedyncze spacje i znaki - . , / ( ) ')"},
        {"stacje.csv", "KOŁO 2;30;34568", "\uFB01LIPOWO;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+FB01 na pozycji 1 (dozwolone są litery alfabetu "
         "łacińskiego, cyfry, pojedyncze spacje i znaki - . , / ( ) ')"},
        // Characters that do not show, and that the search passes over.
        {"stacje.csv", "KOŁO 2;30;34568", "KUT\u00ADNO;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+00AD (znak sterujący lub niewidoczny) na pozycji 4"},
        {"stacje.csv", "KOŁO 2;30;34568", "KUTNO\u200B;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+200B (znak sterujący lub niewidoczny) na pozycji 6"},
        {"stacje.csv", "KOŁO 2;30;34568", "\u202EONTUK;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+202E (znak sterujący lub niewidoczny) na pozycji 1"},
        {"stacje.csv", "KOŁO 2;30;34568", "KUT\x1B[2JNO;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+001B (znak sterujący lub niewidoczny) na pozycji 4"},
        {"stacje.csv", "KOŁO 2;30;34568", "KU\u034FTNO;30;34568",
         "stacje.csv, wiersz 5: nazwa zawiera niedozwolony znak U+034F (znak sterujący lub niewidoczny) na pozycji 3"},
    };
    for (const Case &c : cases) {
        QMap<QString, QString> files = Fixture();
        // Guards each case: if the fixture stops containing Old, replace would change nothing and
        // the case would test the unchanged fixture.
        ASSERT_TRUE(files[c.File].contains(QString::fromUtf8(c.Old))) << c.Message;
        // Replaces every occurrence of Old, so each Old string is chosen to match only the
        // intended spot.
        files[c.File].replace(QString::fromUtf8(c.Old), QString::fromUtf8(c.New));
        try {
            Import(files);
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const MvException &e) {
            // Compared as std::string so gtest prints both Polish messages readably on failure.
            EXPECT_EQ(e.Message().toStdString(), c.Message);
        }
        // A refused import must leave neither the target nor anything else in the output folder.
        EXPECT_FALSE(QFile::exists(Db())) << c.Message;
        EXPECT_TRUE(QDir(FDir.filePath("out")).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.Message;
    }
}

// Names that differ only in Polish letters are allowed, but a name typed without them would
// stand for both: the import says so at the later row, naming the earlier one, once per pair
// of stations of one day. A letter written as a base letter and a combining mark is stored
// composed.
TEST_F(WOTImporterTest, NamesEqualWithoutPolishLettersAreWarnedOfAtTheirLine)
{
    QMap<QString, QString> files = Fixture();
    files["stacje.csv"].append("POZNAN GLOWNY;60;60001;N;0;;2025-12-14;2027-12-11;1\n"
                               "KOLO;70;60002;N;0;;2026-01-01;2026-06-30;1\n"
                               "Zary;80;60003;N;0;;2025-12-14;2027-12-11;1\n"
                               "Z\u0307ary;90;60004;N;0;;2028-01-01;2028-12-31;1\n");
    const TWOTImportSummary summary = Import(files);
    EXPECT_EQ(summary.Warnings,
              QStringList({"stacje.csv, wiersz 8: nazwa „POZNAN GLOWNY” bez polskich liter jest taka sama jak nazwa "
                           "„POZNAŃ GŁÓWNY” stacji z wiersza 2 obowiązującej w tym samym czasie; nazwa wpisana bez "
                           "polskich liter wskaże obie stacje, więc nie wybierze żadnej",
                           "stacje.csv, wiersz 9: nazwa „KOLO” bez polskich liter jest taka sama jak nazwa „KOŁO” "
                           "stacji z wiersza 4 obowiązującej w tym samym czasie; nazwa wpisana bez polskich liter "
                           "wskaże obie stacje, więc nie wybierze żadnej"}))
        << summary.Warnings.join('\n').toStdString();
    // The text form prefixes each warning with "Uwaga: ", so two warnings give two prefixes.
    EXPECT_EQ(WOTImportWarningsText(summary).count("Uwaga: "), 2);
    // The combined form went in as the one character Ż.
    TDbConnection conn;
    conn.Params = FbTestLocalParams(Db());
    conn.Open();
    const QStringList stored = Rows(conn, "select st_nazwa from T_STACJE where st_st_id = 90");
    ASSERT_EQ(stored.size(), 1);
    // Row 90 was written as Z plus a combining dot; reading back the single precomposed letter
    // shows the name was stored composed.
    EXPECT_EQ(CryptText(stored[0]), QStringLiteral("ŻARY"));
}

TEST_F(WOTImporterTest, NamesAndDistancesTheProgramCanUseAreAccepted)
{
    const struct {
        const char *File;
        const char *Old;
        const char *New;
        const char *What;
    } cases[] = {
        {"stacje.csv", "Rudy Wąskotorowe;50", "Kutno;50", "a row not in use takes no name"},
        {"stacje.csv", "KOŁO 2;30;34568", "Kutno;30;34568;N;0;;2028-01-01;2028-12-31;1\nX;30;34568",
         "the same name on days apart"},
        {"odleglosci.csv", "20;20;0;2025-12-14;2027-12-11", "30;30;0;2025-12-14;2027-12-11\n20;30;7;2025-12-14;2027-12-11",
         "a station paired with itself is counted as a junction"},
        {"odleglosci.csv", "20;20;0;2025-12-14;2027-12-11", "30;30;0;2025-12-14;2026-12-12\n20;30;7;2025-12-14;2026-12-12",
         "counted only on the days of the distance"},
    };
    for (const auto &c : cases) {
        QMap<QString, QString> files = Fixture();
        ASSERT_TRUE(files[c.File].contains(QString::fromUtf8(c.Old))) << c.What;
        files[c.File].replace(QString::fromUtf8(c.Old), QString::fromUtf8(c.New));
        // Each case must import without any exception.
        EXPECT_NO_THROW(Import(files)) << c.What;
        // Removes the output before the next case, so each case starts with no previous database.
        QFile::remove(Db());
    }
}

// The engine's failures while writing reach the user in Polish, naming the file asked for
// and never the temporary file the importer writes first.
TEST_F(WOTImporterTest, WriteFailuresNameTheTargetInPolish)
{
    Write(Fixture());
    const QString readOnly = FDir.filePath("tylko-do-odczytu");
    QDir().mkpath(readOnly);
    // Owner may read and enter the folder but not create files in it.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const struct {
        QString Target;
        QString Cause;
        bool NeedsOrdinaryUser; // root writes into a read-only folder anyway
    } cases[] = {
        {FDir.filePath(QString(250, u'a') + ".dat"), "nazwa pliku jest za długa", false},
        {"/proc/Dys.dat", "silnik bazy danych nie mógł zapisać pliku", false},
        {readOnly + "/Dys.dat", "brak prawa zapisu w folderze „" + readOnly + "”", true},
    };
    for (const auto &c : cases) {
        // Skipped under root, for whom folder permissions do not block the write.
        if (c.NeedsOrdinaryUser && ::geteuid() == 0)
            continue;
        try {
            WOTImport(Src(), c.Target);
            ADD_FAILURE() << "written: " << c.Target.toStdString();
        } catch (const MvException &e) {
            // startsWith allows more detail after the required sentence.
            const QString expected = "Nie można zapisać bazy danych do pliku „" + c.Target + "”: " + c.Cause + ".";
            EXPECT_TRUE(e.Message().startsWith(expected)) << e.Message().toStdString();
            // Working files carry ".import-" in their names, as the working-file tests show, so
            // its absence means only the target is named.
            EXPECT_FALSE(e.Message().contains(".import-")) << e.Message().toStdString();
        }
        // A failed write must leave no target file behind.
        EXPECT_FALSE(QFileInfo::exists(c.Target));
    }
    // Write permission is restored so QTemporaryDir can delete the folder on teardown.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(WOTImporterTest, MissingFilesAndTextThatIsNotUtf8AreRefused)
{
    QMap<QString, QString> files = Fixture();
    // The import must name the missing file; the test checks only the start of the message.
    files.remove("odleglosci.csv");
    try {
        Import(files);
        FAIL() << "accepted";
    } catch (const MvException &e) {
        EXPECT_TRUE(e.Message().startsWith("Nie znaleziono pliku „odleglosci.csv”")) << e.Message().toStdString();
    }

    // Restores a full fixture, then overwrites czynnosci.csv so its third line holds bytes that
    // the expected message treats as not UTF-8.
    Write(Fixture());
    QFile latin(QDir(Src()).filePath("czynnosci.csv"));
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    latin.write("id;symbol;opis\n1;WG;Wagonowe\n2;B;Rampa boczna \xB3\xF3" "dzka\n");
    latin.close();
    try {
        WOTImport(Src(), Db());
        FAIL() << "accepted";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), "czynnosci.csv, wiersz 3: tekst nie jest zapisany w kodowaniu UTF-8");
    }
    // The refused import leaves no database at the target.
    EXPECT_FALSE(QFile::exists(Db()));
}

TEST_F(WOTImporterTest, AnExistingFileIsReplacedOnlyBySuccess)
{
    QDir().mkpath(FDir.filePath("out"));
    {
        QFile old(Db());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous list");
    }
    QMap<QString, QString> bad = Fixture();
    // "nonsens" is not a date, so the import is refused after the earlier rows have been read.
    bad["okresy.csv"] += "nonsens;2027-01-01\n";
    EXPECT_THROW(Import(bad), MvException);
    {
        QFile old(Db());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        // The refused import left the previous file untouched.
        EXPECT_EQ(old.readAll(), QByteArray("the previous list"));
    }
    // A successful import replaces the previous file with a real database.
    Import();
    TDbConnection conn;
    conn.Params = FbTestLocalParams(Db());
    conn.Open();
    // Two periods confirm the new database replaced the earlier text file.
    EXPECT_EQ(Rows(conn, "select count(*) from t_okresy"), QStringList({"2"}));
}

TEST(WOTImportSummaryText, SaysWhatWasImportedInPolish)
{
    TWOTImportSummary s;
    s.OutFile = "/dane/Dys.dat";
    s.Okresy = 2;
    s.Czynnosci = 12;
    s.Stacje = 20000;
    s.StacjeWiersze = 20500;
    s.StacjeCzynnosci = 30000;
    s.StacjeWezlowe = 40000;
    s.Odleglosci = 500000;
    s.ElapsedMs = 4200;
    const QString text = WOTImportSummaryText(s);
    EXPECT_TRUE(text.startsWith("Zaimportowano wykaz WOT do pliku")) << text.toStdString();
    // Counts are grouped with a no-break space (U+00A0), so 20000 reads "20 000" and cannot be
    // split across lines.
    EXPECT_TRUE(text.contains(QStringLiteral("20\u00A0000 (wierszy: 20\u00A0500)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("500\u00A0000"))) << text.toStdString();
    // 4200 ms is shown in seconds with a decimal comma: 4,2 s.
    EXPECT_TRUE(text.contains(QStringLiteral("4,2 s"))) << text.toStdString();
}

} // namespace
