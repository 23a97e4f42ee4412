// The data-access layer on a database of the embedded engine: named parameters, values as
// they come back, fetching one row, the client-side index, and engine errors.

#include "access/DbAccess.h"
#include "access/DbSqlParams.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int IscIoError = 335544344;          // I/O error (file missing, not a database)
constexpr int IscDsqlError = 335544569;        // dynamic SQL error (syntax and the like)
constexpr int IscReadOnlyTransaction = 335544361; // update in a read-only transaction
constexpr int IscReadOnlyDatabase = 335544765;    // update on a read-only database

// Repeated names match regardless of case and are listed once, in order of first appearance and
// with the first spelling. Positions maps each ? to an index in Names: :data, :Id and :DATA give
// 0, 1 and 0.
TEST(DbTranslateParams, NamesBecomePositionsAndRepeatsShareOneName)
{
    const TDbSqlParams p = DbTranslateParams(
        "select * from t where :data between a and b and :Id = x and :DATA < c");
    EXPECT_EQ(p.Sql, "select * from t where ? between a and b and ? = x and ? < c");
    EXPECT_EQ(p.Names, QStringList({"data", "Id"}));
    EXPECT_EQ(p.Positions, (std::vector<int>{0, 1, 0}));
}

TEST(DbTranslateParams, QuotesAndCommentsKeepTheirColons)
{
    struct Case {
        const char *Sql;
        int Params;
    };
    // Colons inside single-quoted text (with a doubled quote as escape), double-quoted
    // identifiers, line and block comments, and q'{…}' literals are not parameters. :b1 and :b are
    // two different names.
    const Case cases[] = {
        {"select ':x' from t where a = :a", 1},
        {"select 'it''s :x' from t", 0},
        {"select \"odd:name\" from t", 0},
        {"select 1 from t -- :comment\nwhere a = :a", 1},
        {"select /* :x */ 1 from t", 0},
        {"select q'{:x}' from t where b = :b", 1},
        {"select a from t where b = :b1 and c = :b", 2},
    };
    for (const Case &c : cases) {
        const TDbSqlParams p = DbTranslateParams(QString::fromUtf8(c.Sql));
        EXPECT_EQ(p.Names.size(), c.Params) << c.Sql;
        // None of the cases holds a literal ?, so every ? in the output must be a placeholder with
        // a matching entry in Positions.
        EXPECT_EQ(p.Sql.count(u'?'), static_cast<qsizetype>(p.Positions.size())) << c.Sql;
    }
}

// A fresh database in a temporary folder, created by the embedded engine.
class DbAccessTest : public ::testing::Test {
protected:
    // The ASSERT stops the test if the temporary folder could not be made. The table is committed
    // before any test inserts into it.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Each test has its own fixture and so its own folder: every test begins with a new, empty
        // database.
        FConn.Params = Params(Path());
        FConn.CreateDatabase();
        FConn.ExecuteImmediate(
            "create table t (id integer not null primary key, grp integer, big bigint, name varchar(40), "
            "code char(5), dzien date, chwila timestamp, amount numeric(9,2), note blob sub_type text)");
        FConn.Commit();
    }

    QString Path() const { return FDir.filePath("test.fdb"); }

    // Uses the local protocol on the given path. No password is set.
    static TDbConnectionParams Params(const QString &APath)
    {
        TDbConnectionParams p;
        p.User_Name = "SYSDBA";
        p.CharacterSet = "UNICODE_FSS";
        p.Protocol = "local";
        p.Database = APath;
        return p;
    }

    // A null AName, which is the default, is stored as SQL null through an empty QVariant. A
    // non-null empty string would be stored as text. Insert does not commit; tests that reopen or
    // close commit themselves.
    void Insert(int AId, const QVariant &AGroup, const QString &AName = {})
    {
        TDbQuery q(FConn, "insert into t (id, grp, name) values (:id, :grp, :name)");
        q.SetParam("id", AId);
        q.SetParam("grp", AGroup);
        q.SetParam("name", AName.isNull() ? QVariant() : QVariant(AName));
        q.Execute();
    }

    QTemporaryDir FDir;
    TDbConnection FConn;
};

TEST_F(DbAccessTest, ValuesComeBackAsTheirQtTypes)
{
    TDbQuery ins(FConn, "insert into t (id, grp, big, name, code, dzien, chwila, amount, note) "
                        "values (:id, :grp, :big, :name, :code, :dzien, :chwila, :amount, :note)");
    ins.SetParam("id", 1);
    ins.SetParam("grp", QVariant());
    ins.SetParam("big", Q_INT64_C(9000000000));
    ins.SetParam("name", QStringLiteral("Łódź Kaliska"));
    ins.SetParam("code", "AB");
    ins.SetParam("dzien", QDate(2026, 12, 13));
    ins.SetParam("chwila", QDateTime(QDate(2026, 12, 13), QTime(7, 30, 15, 250)));
    ins.SetParam("amount", 12.5);
    ins.SetParam("note", QStringLiteral("Żółć"));
    ins.Execute();
    FConn.Commit();

    TDbQuery q(FConn, "select * from t");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // FieldIndex finds "ID" and "id" alike, so name lookup ignores case. An integer column comes
    // back as Int and a bigint column as LongLong.
    EXPECT_EQ(q.Value(0, q.FieldIndex("ID")).typeId(), QMetaType::Int);
    EXPECT_EQ(q.Value(0, q.FieldIndex("id")).toInt(), 1);
    EXPECT_TRUE(q.IsNull(0, q.FieldIndex("GRP")));
    // A null integer column reads as 0 through AsInteger, while IsNull still tells it apart.
    EXPECT_EQ(q.AsInteger(0, q.FieldIndex("GRP")), 0);
    EXPECT_EQ(q.Value(0, q.FieldIndex("BIG")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(q.AsInteger(0, q.FieldIndex("BIG")), Q_INT64_C(9000000000));
    EXPECT_EQ(q.Value(0, q.FieldIndex("NAME")), QVariant(QStringLiteral("Łódź Kaliska")));
    EXPECT_EQ(q.AsString(0, q.FieldIndex("CODE")), "AB"); // fixed-length padding dropped
    EXPECT_EQ(q.Value(0, q.FieldIndex("DZIEN")), QVariant(QDate(2026, 12, 13)));
    EXPECT_EQ(q.Value(0, q.FieldIndex("CHWILA")).toDateTime(),
              QDateTime(QDate(2026, 12, 13), QTime(7, 30, 15, 250)));
    // AsDate on a timestamp column keeps only the day.
    EXPECT_EQ(q.AsDate(0, q.FieldIndex("CHWILA")), QDate(2026, 12, 13));
    EXPECT_DOUBLE_EQ(q.Value(0, q.FieldIndex("AMOUNT")).toDouble(), 12.5);
    EXPECT_EQ(q.AsString(0, q.FieldIndex("NOTE")), QStringLiteral("Żółć"));
    // FindField gives -1 for an unknown name, whereas FieldIndex throws MvException with a message
    // naming the field.
    EXPECT_EQ(q.FindField("nope"), -1);
    try {
        q.FieldIndex("nope");
        FAIL() << "no exception";
    } catch (const MvException &e) {
        EXPECT_EQ(e.Message(), "Nie znaleziono pola: nope");
    }
}

TEST_F(DbAccessTest, ADateParameterMatchesAnInclusiveRangeOfTimestampsAndDates)
{
    TDbQuery ins(FConn, "insert into t (id, dzien) values (:id, :dzien)");
    for (int d = 1; d <= 5; ++d) {
        ins.SetParam("id", d);
        ins.SetParam("dzien", QDate(2026, 1, d));
        ins.Execute();
    }
    // Each row covers its day and the next, with both bounds inclusive. For 2026-01-03 this
    // matches id 2 (days 2–3) and id 3 (days 3–4). The parameter is set as DATA while the SQL says
    // :data.
    TDbQuery q(FConn, "select id from t where :data between dzien and dateadd(1 day to dzien) order by id");
    q.SetParam("DATA", QDate(2026, 1, 3));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.AsInteger(0, 0), 2);
    EXPECT_EQ(q.AsInteger(1, 0), 3);
}

TEST_F(DbAccessTest, UnknownParameterNameIsRefused)
{
    TDbQuery q(FConn, "select id from t where id = :id");
    // A name that does not occur in the SQL is refused with MvException instead of being ignored.
    EXPECT_THROW(q.SetParam("idx", 1), MvException);
}

TEST_F(DbAccessTest, OpenFirstGivesAtMostOneRowAndTheStatementIsReused)
{
    // Thirty rows with grp = i % 3. The lowest id is 3 for group 0, 1 for group 1 and 2 for group
    // 2, which is what the loop expects.
    for (int i = 1; i <= 30; ++i)
        Insert(i, i % 3);
    TDbQuery q(FConn, "select id, grp from t where grp = :g order by id");
    q.Prepare();
    EXPECT_TRUE(q.Prepared());
    for (int round = 0; round < 200; ++round) {
        const int g = round % 4; // group 3 does not exist
        q.SetParam("g", g);
        // OpenFirst delivers at most the first row in id order, and none for the missing group 3.
        // Close empties the result, but the statement stays prepared across all 200 rounds.
        q.OpenFirst();
        if (g == 3) {
            EXPECT_EQ(q.RecordCount(), 0);
        } else {
            ASSERT_EQ(q.RecordCount(), 1);
            EXPECT_EQ(q.AsInteger(0, 0), g == 0 ? 3 : g);
        }
        q.Close();
        EXPECT_EQ(q.RecordCount(), 0);
    }
    EXPECT_TRUE(q.Prepared());
}

TEST_F(DbAccessTest, ClientIndexGivesEachKeysRowsInDeliveryOrderAndSurvivesReopening)
{
    // The ids 1–6 get groups 5, 2, 5, 0, 2, 5, and id 7 gets a null group.
    const int groups[] = {5, 2, 5, 0, 2, 5};
    for (int i = 0; i < 6; ++i)
        Insert(i + 1, groups[i]);
    Insert(7, QVariant());
    TDbQuery q(FConn, "select id, grp from t where id <= :maxid order by id desc");
    q.Prepare();
    // The index is declared once, before Open, and is kept when the query is opened again.
    q.IndexOn(q.FieldIndex("GRP"));
    q.SetParam("maxid", 7);
    q.Open();
    auto ids = [&](qint64 key) {
        std::vector<qint64> out;
        for (int row : q.RowsWithKey(key))
            out.push_back(q.AsInteger(row, 0));
        return out;
    };
    // RowsWithKey returns rows in delivery order, which is descending by id here: 6, 3, 1 for key
    // 5.
    EXPECT_EQ(ids(5), (std::vector<qint64>{6, 3, 1}));
    EXPECT_EQ(ids(2), (std::vector<qint64>{5, 2}));
    EXPECT_EQ(ids(0), (std::vector<qint64>{4})); // a null key is no 0
    EXPECT_TRUE(ids(9).empty());

    q.SetParam("maxid", 3);
    q.Open();
    // Reopening with maxid 3 rebuilds the index from the new rows only. Key 5 keeps ids 3 and 1,
    // and id 4, the only one in group 0, is gone.
    EXPECT_EQ(ids(5), (std::vector<qint64>{3, 1}));
    EXPECT_TRUE(ids(0).empty());
}

TEST_F(DbAccessTest, ClosingTheConnectionMakesQueriesPrepareAgain)
{
    Insert(1, 10);
    // Committed so the row survives closing the connection.
    FConn.Commit();
    TDbQuery q(FConn, "select grp from t where id = :id");
    q.SetParam("id", 1);
    q.Open();
    FConn.Close();
    // Closing the connection unprepares the query. Opening it again while the connection is closed
    // throws MvException.
    EXPECT_FALSE(q.Prepared());
    EXPECT_THROW(q.Open(), MvException);
    FConn.Open();
    // Once the connection is back, the same query prepares again on Open and keeps the id set
    // earlier.
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.AsInteger(0, 0), 10);
}

TEST_F(DbAccessTest, EngineErrorsCarryTheirCodesAndTexts)
{
    TDbQuery bad(FConn, "selec nothing");
    try {
        bad.Open();
        FAIL() << "no exception";
    } catch (const EDbEngineError &e) {
        ASSERT_FALSE(e.Errors().isEmpty());
        EXPECT_EQ(e.Errors().first().ErrorCode, IscDsqlError);
        EXPECT_FALSE(e.Errors().first().Message.isEmpty());
        // The message text includes the misspelt word, so the engine's own text is passed through.
        EXPECT_TRUE(e.Message().contains("selec")) << e.Message().toStdString();
    }

    TDbQuery tooLong(FConn, "insert into t (id, name) values (1, :name)");
    // 41 characters do not fit varchar(40). The engine refuses this at Execute, after SetParam has
    // accepted it.
    tooLong.SetParam("name", QString(41, u'x'));
    EXPECT_THROW(tooLong.Execute(), EDbEngineError);
}

TEST_F(DbAccessTest, AMissingFileIsAnInputOutputErrorNamingTheFile)
{
    TDbConnection conn;
    conn.Params = Params(FDir.filePath("brak.fdb"));
    try {
        conn.Open();
        FAIL() << "no exception";
    } catch (const EDbEngineError &e) {
        ASSERT_FALSE(e.Errors().isEmpty());
        EXPECT_EQ(e.Errors().first().ErrorCode, IscIoError);
        EXPECT_TRUE(e.Errors().first().Message.contains("brak.fdb"));
        // Opening fails with an I/O error naming the file and leaves the connection closed.
        EXPECT_GE(e.Errors().size(), 2); // the operating system's reason follows
    }
    EXPECT_FALSE(conn.Connected());
}

TEST_F(DbAccessTest, ReadOnlyTransactionAndReadOnlyDatabaseRefuseWrites)
{
    Insert(1, 1);
    FConn.Commit();
    // FConn is closed so that other connections can attach to the file, and the admin can change
    // its mode.
    FConn.Close();

    TDbConnection reader;
    reader.Params = Params(Path());
    reader.Open();
    TDbQuery write(reader, "update t set grp = 2");
    try {
        // Open without an argument gives a read-only transaction, so the update is refused with
        // that code.
        write.Execute();
        FAIL() << "no exception";
    } catch (const EDbEngineError &e) {
        EXPECT_EQ(e.Errors().first().ErrorCode, IscReadOnlyTransaction);
    }
    reader.Close();

    TDbConnection admin;
    admin.Params = Params(Path());
    // With the database itself marked read-only, even an Open with TDbAccess::ReadWrite cannot
    // write. The code is searched among all items because it need not come first.
    admin.SetDatabaseReadOnly();
    admin.Open(TDbAccess::ReadWrite);
    TDbQuery write2(admin, "update t set grp = 2");
    try {
        write2.Execute();
        FAIL() << "no exception";
    } catch (const EDbEngineError &e) {
        bool found = false;
        for (const TDbEngineErrorItem &item : e.Errors())
            found = found || item.ErrorCode == IscReadOnlyDatabase;
        EXPECT_TRUE(found) << e.Message().toStdString();
    }
}

TEST(DbConnection, AnUnknownProtocolIsRefused)
{
    TDbConnection conn;
    conn.Params.Protocol = "IPX";
    conn.Params.Database = "x.fdb";
    // An unknown protocol value makes Open throw MvException.
    EXPECT_THROW(conn.Open(), MvException);
}

} // namespace
