#include "platform/data/Decimal.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaCatalog.h"
#include "session/DatabaseSetup.h"
#include "session/DatabaseUpgrade.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QSqlQuery>

using data::ColType;

namespace {
// A column's default as the database declares it (the server's cast to the
// column's type left out, "" for none), and whether it may not be null.
struct Declared {
    // Compared verbatim with the catalogue's defaultValue text, so both sides must spell a default
    // the same way once the server's cast is stripped.
    QString defaultValue;
    bool notNull = false;
};

// On SQLite the keys are lower-cased explicitly; on PostgreSQL they come as information_schema
// stores them, which for unquoted identifiers is already lower case. A column that is absent
// yields the default-constructed Declared ("" and false) through value().
QHash<QString, Declared> declared(data::Connection& c, const QString& table)
{
    QHash<QString, Declared> out;
    if (c.backend() == data::Backend::SQLite) {
        for (QSqlQuery q = c.exec(QString("PRAGMA table_info(%1)").arg(table)); q.next();)
            out[q.value(1).toString().toLower()] = {q.value(4).toString(), q.value(3).toBool()};
        return out;
    }
    // Strips a trailing cast such as "::character varying", so "'A'::character varying" becomes
    // "'A'". Only letters and spaces are matched, so a cast containing digits or brackets stays in
    // place.
    static const QRegularExpression cast("::[a-z ]+$");
    // The table name is lowered because the catalogue uses mixed case and the server folds
    // unquoted names. current_schema() keeps tables of other schemas out, and is_nullable "NO"
    // means NOT NULL.
    for (QSqlQuery q = c.exec("SELECT column_name, column_default, is_nullable FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = ?",
                              {table.toLower()});
         q.next();)
        out[q.value(0).toString()] = {q.value(1).toString().remove(cast), q.value(2).toString() == "NO"};
    return out;
}

// "name(column,column)" of each index, as the catalogue and as the database
// has it, in the order of their names.
QStringList indexesOf(const data::TableDef& t)
{
    QStringList out;
    for (const data::SecondaryIndex& ix : t.indexes) {
        QStringList columns;
        for (const char* c : ix.columns)
            columns << QString(c).toLower();
        // Gives "name(a,b)" in lower case, the same shape the database-side overload builds from
        // the index's SQL.
        out << QString("%1(%2)").arg(QString(ix.name).toLower(), columns.join(','));
    }
    // Sorting makes the comparison independent of the order in which indexes are declared or
    // reported.
    out.sort();
    return out;
}

QStringList indexesOf(data::Connection& c, const QString& table)
{
    QStringList out;
    for (const data::IndexDef& ix : c.dialect().secondaryIndexes(c, table)) {
        // Takes everything from the last '(' onward, so "CREATE INDEX ix ON t (A, B)" yields
        // "(a,b)". This assumes the column list is the last parenthesised part of the statement.
        const QString columns = ix.createSql.mid(ix.createSql.lastIndexOf('(')).toLower().remove(' ');
        out << ix.name.toLower() + columns;
    }
    out.sort();
    return out;
}
// Used only to make failure messages readable; "?" covers a value outside the listed enumerators.
const char* typeName(ColType t)
{
    switch (t) {
    case ColType::String: return "string";
    case ColType::Integer: return "integer";
    case ColType::Decimal: return "decimal";
    case ColType::DateTime: return "datetime";
    case ColType::Memo: return "memo";
    }
    return "?";
}
}  // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void everyTableAndColumnAsExpected()
    {
        auto c = testsupport::freshDatabase();
        const auto& tables = data::systemTables();
        int tableCount = 0, viewCount = 0;
        for (const auto& t : tables) {
            (t.isView ? viewCount : tableCount)++;
            QVERIFY2(c->hasTable(t.name), t.name);
            const auto cols = c->dialect().columns(*c, t.name);
            const auto constraints = declared(*c, t.name);
            QStringList problems;
            int matched = 0;
            // Mismatches are collected rather than failing at the first one, so a single failure
            // message lists every problem of the table.
            for (const auto& want : t.columns) {
                auto it = std::find_if(cols.begin(), cols.end(), [&](const data::ColumnInfo& ci) {
                    return ci.name.compare(want.name, Qt::CaseInsensitive) == 0;
                });
                if (it == cols.end()) {
                    problems << QString("%1 missing").arg(want.name);
                    continue;
                }
                ++matched;
                // Long text is declared unbounded on both backends.
                if (it->type != want.type)
                    problems << QString("%1 is %2, expected %3").arg(want.name, typeName(it->type), typeName(want.type));
                else if ((want.type == ColType::String || want.type == ColType::Integer) && it->width != want.width)
                    problems << QString("%1 width %2, expected %3").arg(want.name).arg(it->width).arg(want.width);
                else if (want.type == ColType::Decimal && (it->scale != want.scale || it->precision != want.precision))
                    problems << QString("%1 is (%2,%3), expected (%4,%5)")
                                    .arg(want.name)
                                    .arg(it->precision)
                                    .arg(it->scale)
                                    .arg(want.precision)
                                    .arg(want.scale);
                // The server's identity columns are never null.
                const Declared d = constraints.value(QString(want.name).toLower());
                // On SQLite an identity column keeps only the catalogue's own notNull, because its
                // number comes from a trigger rather than the column declaration.
                const bool notNull = want.notNull || (want.identity && c->backend() == data::Backend::PostgreSQL);
                if (d.defaultValue != QString::fromUtf8(want.defaultValue) || d.notNull != notNull)
                    problems << QString("%1 declared DEFAULT %2%3").arg(want.name, d.defaultValue, d.notNull ? " NOT NULL" : "");
            }
            for (const auto& have : cols) {
                // The row id column is the one column the database may have that the catalogue
                // need not list.
                const bool known = have.name.compare(data::kRowIdColumn, Qt::CaseInsensitive) == 0
                    || std::any_of(t.columns.begin(), t.columns.end(), [&](const data::ColumnDef& d) {
                           return have.name.compare(d.name, Qt::CaseInsensitive) == 0;
                       });
                if (!known)
                    problems << QString("unexpected column %1").arg(have.name);
            }
            QVERIFY2(problems.isEmpty(), qPrintable(QString("%1: %2").arg(t.name, problems.join("; "))));
            // Counts the columns that were found, independently of the problems list.
            QCOMPARE(matched, int(t.columns.size()));
            QCOMPARE(indexesOf(*c, t.name), indexesOf(t));
        }
        QCOMPARE(tableCount, 67);
        QCOMPARE(viewCount, 1);
        // The negative lookahead drops SQLite's internal tables such as sqlite_sequence. Equal
        // counts mean the database holds no table or view the catalogue lacks.
        const QStringList all = c->tableNames().filter(QRegularExpression("^(?!sqlite_)"));
        QCOMPARE(all.size(), tableCount + viewCount);
    }

    void defaultsTheSystemReliesOn()
    {
        auto c = testsupport::freshDatabase();
        c->exec("INSERT INTO Rooms (RegionID, BuildId, UnitName, RoomNum) VALUES ('1','1','1','101')");
        QCOMPARE(c->scalar("SELECT UState FROM Rooms").toString(), QString("A"));
        c->exec("INSERT INTO FeeType1 (FeeId, FeeName) VALUES ('01','水费')");
        QCOMPARE(c->scalar("SELECT JLFlag FROM FeeType1").toString(), QString("A"));
        c->exec("INSERT INTO Fee (RegionId, BuildID, UnitName, RoomNum, inDate) VALUES ('1','1','1','101','202401')");
        QCOMPARE(c->scalar("SELECT flag FROM Fee").toString(), QString("未收取"));
        // An explicit NULL for flag must make exec throw data::Error, so the column is enforced
        // and not merely defaulted.
        QVERIFY_THROWS_EXCEPTION(data::Error, c->exec("INSERT INTO Fee (RoomNum, flag) VALUES ('1', NULL)"));
    }

    void identitiesAreAssignedInOrder()
    {
        auto c = testsupport::freshDatabase();
        int identities = 0;
        for (const auto& t : data::systemTables())
            for (const auto& col : t.columns)
                if (col.identity) {
                    ++identities;
                    // Three rows inserted with DEFAULT VALUES must get three distinct values
                    // spanning 2, for example 1, 2 and 3, which shows the numbers are consecutive.
                    for (int i = 0; i < 3; ++i)
                        c->exec(QString("INSERT INTO %1 DEFAULT VALUES").arg(t.name));
                    // The shared tail, so the queries read "SELECT count(DISTINCT col) FROM t",
                    // "SELECT max(col) FROM t" and so on.
                    const QString of = QString("%1) FROM %2").arg(col.name, t.name);
                    QCOMPARE(c->scalar("SELECT count(DISTINCT " + of).toInt(), 3);
                    QCOMPARE(c->scalar("SELECT max(" + of).toLongLong() - c->scalar("SELECT min(" + of).toLongLong(), 2LL);
                }
        QCOMPARE(identities, 2);
        // The embedded database numbers each by a trigger and has no other
        // trigger; the server numbers them itself.
        const bool server = c->backend() == data::Backend::PostgreSQL;
        // tgisinternal excludes the triggers PostgreSQL creates for constraints, so the count
        // covers only declared triggers.
        QCOMPARE(c->scalar(server ? "SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal"
                                  : "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")
                     .toInt(),
                 server ? 0 : identities);
    }

    // Inserting the same row twice must succeed, so neither table may carry a unique constraint or
    // key over these columns.
    void identicalRowsAreAllowed()
    {
        auto c = testsupport::freshDatabase();
        for (int i = 0; i < 2; ++i) {
            c->exec("INSERT INTO FeeSet (RegionId, FeeId) VALUES ('1','01')");
            c->exec("INSERT INTO Region (RegionId, RegionName) VALUES ('1','一区')");
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM FeeSet").toInt(), 2);
        QCOMPARE(c->scalar("SELECT count(*) FROM Region").toInt(), 2);
    }

    void viewJoinsFeeWithRoomAreas()
    {
        auto c = testsupport::freshDatabase();
        c->exec("INSERT INTO Rooms (RegionID, BuildId, UnitName, RoomNum, JZm, SYm) "
                "VALUES ('1','2','1','101', 80.10, 60.5)");
        c->exec("INSERT INTO Fee (RegionId, BuildID, UnitName, RoomNum, FeeID, inDate) "
                "VALUES ('1','2','1','101','03','202405')");
        QSqlQuery q = c->exec("SELECT JZm, SYm, FeeID FROM v_feeset");
        QVERIFY(q.next());
        // Decimal's text drops the trailing zero: the 80.10 stored in Rooms reads back as "80.1".
        QCOMPARE(data::Decimal::fromVariant(q.value(0)).toString(), QString("80.1"));
        QCOMPARE(q.value(2).toString(), QString("03"));
    }

    void setupAddsAccountAndCompanyAndRefusesASecondTime()
    {
        auto c = testsupport::emptyDatabase();
        session::setupNewDatabase(*c);
        QCOMPARE(c->scalar("SELECT count(*) FROM users WHERE userPopedom = 0").toInt(), 1);
        QCOMPARE(c->scalar("SELECT userName FROM users").toString(), QString("admin"));
        QCOMPARE(c->scalar("SELECT count(*) FROM IncInfo").toInt(), 1);
        // The national standard lists, in their order; the office's own lists empty.
        auto names = [&](const char* sql) {
            QStringList out;
            for (QSqlQuery q = c->exec(sql); q.next();)
                out << q.value(0).toString() + ':' + q.value(1).toString();
            return out;
        };
        // Rows are read in rid order, so the order of insertion is checked and not only the
        // contents.
        const QStringList folks = names("SELECT folkId, folkName FROM folkType ORDER BY rid");
        QCOMPARE(folks.size(), 56);
        QCOMPARE(QStringList({folks.first(), folks[4], folks.last()}), QStringList({"1:汉族", "5:维吾尔族", "56:基诺族"}));
        QCOMPARE(names("SELECT ZhZId, ZhZName FROM ZhZType ORDER BY rid").last(), QString("13:群众"));
        for (const char* list : {"cultureType", "ZhJType", "nexusType"})
            QVERIFY2(c->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(list)).toInt() > 0, list);
        for (const char* own : {"jobType", "roomType", "UseType", "reperType", "fixSys", "fixtype", "fileType"})
            QVERIFY2(c->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(own)).toInt() == 0, own);
        try {
            session::setupNewDatabase(*c);
            QFAIL("a database with tables was set up again");
        } catch (const data::Error& e) {
            QVERIFY(e.message().contains("已有数据表"));
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM users").toInt(), 1);
    }

    void anEarlierDatabaseIsUpgradedInPlace()
    {
        auto c = testsupport::freshDatabase();
        testsupport::makeTelephonesNumbers(*c);
        c->exec("INSERT INTO Owner (ownerId, ownerName, Phone) VALUES ('D1-B1-001', '张三', 2584561234), "
                "('D1-B1-002', '李四', NULL)");
        c->exec("INSERT INTO Member (memberID, OwnerId, Phone) VALUES ('m1', 'D1-B1-001', 13800000000)");
        c->exec("INSERT INTO CarMessage (CarNum, phone) VALUES ('苏A12345', 0)");
        // The rid and the folkType count are taken before the upgrade to show that rows keep their
        // identities and the seeded lists are untouched.
        const qint64 rid = c->scalar("SELECT rid FROM Owner WHERE ownerName = '李四'").toLongLong();
        const int folks = c->scalar("SELECT count(*) FROM folkType").toInt();
        // The database that makeTelephonesNumbers leaves must report that it needs upgrading.
        QVERIFY(session::upgradeNeeded(*c));
        QVERIFY(session::upgradeDatabase(*c));

        // The numbers are their digits; the rows, their identities and the rest stay.
        QCOMPARE(c->scalar("SELECT Phone FROM Owner WHERE ownerName = '张三'").toString(), QString("2584561234"));
        QVERIFY(c->scalar("SELECT Phone FROM Owner WHERE rid = ?", {rid}).isNull());
        QCOMPARE(c->scalar("SELECT Phone FROM Member").toString(), QString("13800000000"));
        QCOMPARE(c->scalar("SELECT phone FROM CarMessage").toString(), QString("0"));
        QCOMPARE(c->scalar("SELECT count(*) FROM folkType").toInt(), folks);
        // The columns are as a new database has them, and a leading 0 now stays.
        for (const char* table : {"Owner", "Member", "CarMessage"})
            for (const data::ColumnInfo& col : c->dialect().columns(*c, table))
                if (col.name.compare("phone", Qt::CaseInsensitive) == 0)
                    QVERIFY2(col.type == ColType::String && col.width == 20, table);
        // After the upgrade the phone column takes text with a dash and keeps a leading zero.
        c->exec("UPDATE Owner SET Phone = ? WHERE rid = ?", {"025-84561234", rid});
        c->exec("INSERT INTO Owner (ownerId, Phone) VALUES ('D1-B1-003', ?)", {"02584561234"});
        QCOMPARE(c->scalar("SELECT Phone FROM Owner WHERE ownerId = 'D1-B1-003'").toString(), QString("02584561234"));
        // A second upgrade is a no-op: nothing is needed and upgradeDatabase returns false.
        QVERIFY(!session::upgradeNeeded(*c));
        QVERIFY(!session::upgradeDatabase(*c));

        auto empty = testsupport::emptyDatabase();
        // A database with no tables cannot be upgraded and throws data::Error.
        QVERIFY_THROWS_EXCEPTION(data::Error, session::upgradeDatabase(*empty));
    }
};

WYGL_TEST(TestSchema)
#include "tst_Schema.moc"
