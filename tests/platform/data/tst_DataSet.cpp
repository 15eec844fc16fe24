/*
 * Tests the data layer's datasets (Table, Query, Command) and DataSource against a fresh test
 * database that is created before each test and dropped after it. The helpers insert numbered
 * districts into Region, capture the begin flag, end flag and record number for CHECK_FLAGS, count
 * reads that took the fast path, and log what a DataSource forwards. The cases cover row order,
 * cursor flags, empty sets, posting on a move, checks on values written to fields, decimal
 * rounding and range, trimmed text, event order, master-detail links and on-demand reads. They
 * also cover saves that meet a second connection's changes, rollback, parameters, and the column
 * checks made at open.
 */
#include "platform/data/DataSource.h"
#include "platform/data/Error.h"
#include "platform/data/FastRead.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/TrimmedText.h"
#include "platform/data/Dialect.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

using namespace data;

namespace {

// Ids are the text "1" to "n" and names are 区 followed by the number. A second call starts again
// at 1: adding 2 and then 3 gives five rows, with ids 1 and 2 each appearing twice.
void addRegions(Connection& c, int n)
{
    for (int i = 1; i <= n; ++i)
        c.exec("INSERT INTO Region (RegionId, RegionName) VALUES (?, ?)", {QString::number(i), QString("区%1").arg(i)});
}

// A snapshot of a dataset's begin flag, end flag and record number, taken by flags() and compared
// by CHECK_FLAGS.
struct Flags {
    bool bof, eof;
    int recNo;
};
// Counts the reads that took the engine's fast read (FastRead.h) while it lives.
struct CountedFastReads {
    static inline FastRead engine = nullptr;
    static inline int count = 0;
    CountedFastReads()
    {
        engine = fastRead();
        count = 0;
        installFastRead(&counted);
    }
    ~CountedFastReads() { installFastRead(engine); }
    static std::optional<size_t> counted(Connection& c, const QString& sql, const QVariantList& params,
                                         const FastReadTarget& into)
    {
        // A read that returns an empty optional is passed on to the caller without being counted.
        const auto read = engine(c, sql, params, into);
        count += read ? 1 : 0;
        return read;
    }
};

Flags flags(const DataSet& d)
{
    return {d.bof(), d.eof(), d.recNo()};
}
// The do/while(0) makes the macro act as a single statement. On a mismatch the message prints the
// actual flags, not the expected ones.
#define CHECK_FLAGS(ds, b, e, r)                                                              \
    do {                                                                                      \
        const Flags f_ = flags(ds);                                                           \
        QVERIFY2(f_.bof == (b) && f_.eof == (e) && f_.recNo == (r),                            \
                 qPrintable(QString("bof=%1 eof=%2 recNo=%3").arg(f_.bof).arg(f_.eof).arg(f_.recNo))); \
    } while (0)

// Records what a data source passes on, in order.
struct EventLog {
    QStringList events;
    // A state event records the dataset state as an integer; as the tests below show, 1 is Browse
    // and 2 is Edit. A data event names the changed field, or reads just "data" for a whole-record
    // change.
    void attach(DataSource& s)
    {
        s.onStateChange = [this](DataSource& src) {
            events << QString("state:%1").arg(int(src.dataSet()->state()));
        };
        s.onDataChange = [this](DataSource&, Field* f) { events << (f ? "data:" + f->name() : QString("data")); };
    }
};

}  // namespace

class TestDataSet : public QObject {
    Q_OBJECT
    std::unique_ptr<Connection> c;

private slots:
    // Each test gets a database of its own, and cleanup closes it before the next test runs.
    void init() { c = testsupport::freshDatabase(); }
    void cleanup() { c.reset(); }

    void aListHoldsItsRowsInADefinedOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("ids");
        // Region rows are updated in the test before being read, yet every row without an ORDER BY
        // expects entry order.
        QTest::newRow("one table, no order of its own: as entered")
            << "select * from Region where RegionName <> :x" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("the whole table") << "select * from Region" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("an order of its own")
            << "select * from Region where RegionName <> :x order by RegionId desc" << QStringList{"4", "3", "2", "1"};
        // The literal contains the words "order by". It checks that text inside quotes is not
        // taken for an ORDER BY clause.
        QTest::newRow("a quoted word is no order") << "select * from Region where RegionName <> 'order by x' and RegionName <> :x"
                                                   << QStringList{"1", "2", "3", "4"};
        // No statement: the table itself, read at open or when first needed.
        QTest::newRow("a table read at open") << "" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("a table read on demand") << "on demand" << QStringList{"1", "2", "3", "4"};
    }
    void aListHoldsItsRowsInADefinedOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, ids);
        addRegions(*c, 4);
        // A server keeps an updated row elsewhere; the list must not follow it.
        c->exec("UPDATE Region SET RegionName = '东区' WHERE RegionId IN ('1', '3')");
        c->exec("UPDATE Region SET Address = '路' WHERE RegionId = '1'");
        std::unique_ptr<DataSet> ds;
        // Rows whose text starts with "select" become a Query, and :x is set only when the
        // statement declares it. The empty row and the "on demand" row build a Table instead, read
        // on demand only for the latter.
        if (sql.startsWith("select")) {
            auto q = std::make_unique<Query>(c.get());
            q->setSql(sql);
            if (q->params().find("x"))
                q->param("x").setValue("无");
            ds = std::move(q);
        } else {
            auto t = std::make_unique<Table>(c.get());
            t->setReadOnDemand(!sql.isEmpty());
            t->setTableName("Region");
            ds = std::move(t);
        }
        // The loop runs twice so that the order must also hold after a close and a reopen.
        for (int round = 0; round < 2; ++round) {
            ds->close();
            ds->open();
            QStringList got;
            for (ds->first(); !ds->eof(); ds->next())
                got << ds->fieldByName("RegionId")->asString();
            QCOMPARE(got, ids);
        }
    }

    void reopenRunsOnlyTheNewStatement()
    {
        addRegions(*c, 3);
        Query q(c.get());
        // The parameter is given as "ID" for :id and with a trailing blank in its value, and it
        // still finds exactly row 2.
        q.reopen("select * from Region where RegionId=:id", {{"ID", "2 "}});
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("RegionName")->asString(), QString("区2"));
        // The values of the statement before do not stay behind.
        q.reopen("select * from Region where RegionName<>:name", {{"name", "区2"}});
        QCOMPARE(q.recordCount(), 2);
        q.reopen("select * from Region");
        QCOMPARE(q.recordCount(), 3);
        // A value for a parameter the statement lacks is a fault of the caller.
        QVERIFY_THROWS_EXCEPTION(data::Error, q.reopen("select * from Region where RegionId=:id", {{"other", "1"}}));
    }

    // Read at open or when first needed, a table behaves the same.
    void onDemand_data()
    {
        QTest::addColumn<bool>("onDemand");
        QTest::newRow("read at open") << false;
        QTest::newRow("read on demand") << true;
    }

    void beginAndEndFlagsFollowTheCursorsHistory_data() { onDemand_data(); }
    void beginAndEndFlagsFollowTheCursorsHistory()
    {
        QFETCH(bool, onDemand);
        addRegions(*c, 3);
        Table t(c.get());
        t.setReadOnDemand(onDemand);
        t.setTableName("Region");
        t.open();
        // After open the begin flag is set on row 1. The end flag is set only by an attempted move
        // past the last row, never just by reaching it.
        CHECK_FLAGS(t, true, false, 1);
        t.next();
        CHECK_FLAGS(t, false, false, 2);
        t.next();
        CHECK_FLAGS(t, false, false, 3);  // on the last row, but no move past it yet
        t.next();
        CHECK_FLAGS(t, false, true, 3);   // the attempted move sets the end flag
        t.prior();
        CHECK_FLAGS(t, false, false, 2);
        t.first();
        CHECK_FLAGS(t, true, false, 1);
        t.prior();
        CHECK_FLAGS(t, true, false, 1);
        t.last();
        CHECK_FLAGS(t, false, true, 3);
        // moveBy returns the rows actually moved. From row 3, a move of -5 stops at row 1 after
        // moving -2, and sets the begin flag.
        QCOMPARE(t.moveBy(-5), -2);
        CHECK_FLAGS(t, true, false, 1);

        // Cancel of an insert returns to the row and flags before it.
        t.last();
        t.insert();
        t.cancel();
        // The insert was started from the last row with the end flag set, and cancel restores both
        // the row and that flag.
        CHECK_FLAGS(t, false, true, 3);
        // Post keeps the position; delete clears the flags unless the set empties.
        t.first();
        t.edit();
        t.fieldByName("RegionName")->setAsString("改");
        t.post();
        QCOMPARE(t.fieldByName("RegionName")->asString(), QString("改"));
        // Deleting row 1 shows the next row, id 2, as record 1 with both flags clear. The third
        // delete empties the set, giving both flags and record number 0.
        t.remove();
        CHECK_FLAGS(t, false, false, 1);
        QCOMPARE(t.fieldByName("RegionId")->asString(), QString("2"));
        t.remove();
        t.remove();
        CHECK_FLAGS(t, true, true, 0);
    }

    void emptySet_data() { onDemand_data(); }
    void emptySet()
    {
        QFETCH(bool, onDemand);
        Table t(c.get());
        t.setReadOnDemand(onDemand);
        t.setTableName("Region");
        t.open();
        // On an empty set both flags are set and the record number is 0, and next or last changes
        // nothing. Fields read as null, an empty string and 0, and remove throws because there is
        // no row.
        CHECK_FLAGS(t, true, true, 0);
        QVERIFY(t.isEmpty());
        t.next();
        t.last();
        CHECK_FLAGS(t, true, true, 0);
        QVERIFY(t.fieldByName("RegionId")->isNull());
        QCOMPARE(t.fieldByName("RegionId")->asString(), QString());
        QCOMPARE(t.fieldByName("ZDSum")->asInteger(), 0LL);
        QVERIFY_THROWS_EXCEPTION(Error, t.remove());
        // Edit on an empty set starts an insert.
        t.edit();
        QCOMPARE(t.state(), DataSetState::Insert);
        // Delete while inserting only drops the new row.
        t.remove();
        QCOMPARE(t.state(), DataSetState::Browse);
        QVERIFY(t.isEmpty());
        QCOMPARE(c->scalar("SELECT count(*) FROM Region").toInt(), 0);
    }

    void browseModeCheckOnMovesAndRequery()
    {
        addRegions(*c, 2);
        Table t(c.get());
        t.setTableName("Region");
        int checks = 0;
        bool refuse = false;
        // Throwing Abort refuses a post, and checks counts how many times the check ran. An empty
        // RegionName, or refuse being set, fails it.
        t.beforePost = [&](DataSet& d) {
            ++checks;
            if (refuse || d.fieldByName("RegionName")->asString().isEmpty())
                throw Abort();
        };
        t.open();
        // Unmodified edit: a move cancels it without posting.
        t.edit();
        t.next();
        QCOMPARE(checks, 0);
        QCOMPARE(t.state(), DataSetState::Browse);
        // Modified edit: a move posts it through the same check as Save.
        t.first();
        t.edit();
        t.fieldByName("RegionName")->setAsString("新名");
        t.next();
        QCOMPARE(checks, 1);
        QCOMPARE(c->scalar("SELECT RegionName FROM Region WHERE RegionId='1'").toString(), QString("新名"));
        // A move that would post an invalid row is refused and keeps the row.
        t.first();
        t.edit();
        t.fieldByName("RegionName")->setAsString("");
        // The Abort comes out of next() and out of requery() alike, and leaves the dataset in Edit
        // on the same row. cancel then brings back the stored name.
        QVERIFY_THROWS_EXCEPTION(Abort, t.next());
        QCOMPARE(t.state(), DataSetState::Edit);
        QCOMPARE(t.recNo(), 1);
        QVERIFY_THROWS_EXCEPTION(Abort, t.requery());
        t.cancel();
        QCOMPARE(c->scalar("SELECT RegionName FROM Region WHERE RegionId='1'").toString(), QString("新名"));
        // discardEdits never posts.
        refuse = true;
        t.edit();
        t.fieldByName("RegionName")->setAsString("丢弃");
        t.discardEdits();
        QCOMPARE(t.fieldByName("RegionName")->asString(), QString("新名"));
    }

    void fieldsCheckWhatIsWritten()
    {
        Table t(c.get());
        t.setTableName("Region");
        t.open();
        // Writing a field outside Edit or Insert throws.
        QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("RegionName")->setAsString("x"));  // not editing
        t.append();
        try {
            // RegionId is a 20-character column, so 21 characters throw with the field name and
            // the width in the message.
            t.fieldByName("RegionId")->setAsString(QString(21, u'号'));
            QFAIL("an over-long value was accepted");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains("RegionId") && e.message().contains("20"), qPrintable(e.message()));
        }
        QVERIFY(t.fieldByName("RegionId")->isNull());  // nothing was cut and stored
        t.fieldByName("RegionId")->setAsString("A1   ");
        QCOMPARE(t.fieldByName("RegionId")->asString(), QString("A1"));  // trailing blanks dropped
        // The integer column refuses text and takes an empty string as null. The decimal column
        // refuses a comma separator and rounds 2.675 to two places as 2.68, which is also the
        // value written to the database.
        QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("ZDSum")->setAsString("12x"));
        t.fieldByName("ZDSum")->setAsString("");
        QVERIFY(t.fieldByName("ZDSum")->isNull());
        QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("ZDm")->setAsString("2,5"));
        t.fieldByName("ZDm")->setAsString("2.675");
        QCOMPARE(t.fieldByName("ZDm")->asString(), QString("2.68"));  // the column keeps two places
        t.post();
        QCOMPARE(Decimal::fromVariant(c->scalar("SELECT ZDm FROM Region")).toString(), QString("2.68"));
        t.edit();
        t.fieldByName("ZDm")->setAsString("3");
        // oldValue holds the value from before this edit, 2.68, while the field already holds 3.
        QCOMPARE(t.fieldByName("ZDm")->oldValue().value<Decimal>().toString(), QString("2.68"));
        t.cancel();

        Table m(c.get());
        m.setTableName("Member");
        m.open();
        m.append();
        // A date with month 13 is refused rather than carried over into the next year.
        QVERIFY_THROWS_EXCEPTION(Error, m.fieldByName("Birth")->setAsString("2024-13-01"));
    }

    void decimalsAreTakenAsTheColumnWouldHoldThem()
    {
        Table t(c.get());
        t.setTableName("Region");
        t.open();
        t.append();
        // Each pair is typed and then read back at two places: 2.665 becomes 2.67, -2.665 becomes
        // -2.67, 2.664 becomes 2.66 and 0.005 becomes 0.01.
        Field* area = t.fieldByName("ZDm");  // numeric(18,2)
        // Ties go away from zero, as a database decimal column rounds them.
        const std::pair<const char*, const char*> rounded[] = {{"2.665", "2.67"}, {"-2.665", "-2.67"},
                                                               {"2.664", "2.66"}, {"0.005", "0.01"}};
        for (const auto& [typed, kept] : rounded) {
            area->setAsString(typed);
            QCOMPARE(area->asString(), QString(kept));
        }
        // Sixteen integer digits fit the column; seventeen never do, and on
        // the embedded database neither do sixteen significant digits. A
        // whole number fits its column's range on both databases (ZDSum is
        // an integer); the last value taken is written below.
        const bool exactTo15 = c->dialect().exactDigits() == 15;
        const std::tuple<const char*, const char*, bool> sizes[] = {{"ZDm", "123456789012345", true},
                                                                    {"ZDm", "1234567890123456", !exactTo15},
                                                                    {"ZDm", "1000000000000000", true},
                                                                    {"ZDm", "12345678901234567", false},
                                                                    {"ZDm", "100000000000000000000", false},
                                                                    {"ZDm", "1234567890123.45", true},
                                                                    {"ZDm", "12345678901234.56", !exactTo15},
                                                                    {"ZDSum", "99999999999", false},
                                                                    {"ZDSum", "-2147483649", false},
                                                                    {"ZDSum", "99999999999999999999", false},
                                                                    {"ZDSum", "-2147483648", true},
                                                                    {"ZDSum", "2147483648", false},
                                                                    {"ZDSum", "2147483647", true}};
        // A value that fits is set quietly. One that does not must throw an Error naming its
        // field, and the test fails if the outcome differs from fits.
        for (const auto& [field, typed, fits] : sizes) {
            try {
                t.fieldByName(field)->setAsString(typed);
                QVERIFY2(fits, typed);
            } catch (const Error& e) {
                QVERIFY2(!fits, typed);
                QVERIFY2(e.message().contains(field), qPrintable(e.message()));
            }
        }
        // A refused value holds the row back until the field takes a value.
        t.fieldByName("RegionId")->setAsString("R1");
        // The refused 1e20 holds the row back, so post and checkBrowseMode both throw. The row
        // stays unwritten in Insert until 12.5 is set; the ZDSum written is the last value taken,
        // 2147483647.
        QVERIFY_THROWS_EXCEPTION(Error, area->setAsString("1e20"));
        QVERIFY_THROWS_EXCEPTION(Error, t.post());
        QVERIFY_THROWS_EXCEPTION(Error, t.checkBrowseMode());
        QCOMPARE(t.state(), DataSetState::Insert);
        QCOMPARE(c->scalar("SELECT count(*) FROM Region").toInt(), 0);
        area->setAsString("12.5");
        t.post();
        QCOMPARE(Decimal::fromVariant(c->scalar("SELECT ZDm FROM Region")), Decimal::fromString("12.5"));
        QCOMPARE(c->scalar("SELECT ZDSum FROM Region").toLongLong(), 2147483647);
        // Cancelling drops the refused value with the rest of the edit.
        t.edit();
        // Full-width digits are refused. cancel drops that refusal with the edit, so the empty
        // edit that follows posts without error.
        QVERIFY_THROWS_EXCEPTION(Error, area->setAsString("１２"));
        t.cancel();
        t.edit();
        t.post();
    }

    void trimmedTextIsTheSameInProgramAndStatements()
    {
        // Only the first three values match after trimming. Trimming strips characters up to
        // U+0020 at the ends, while the no-break space, the ideographic space and the blank inside
        // the text are kept.
        const QString flags[] = {"已收取", " 已收取\t", "\r\n已收取 ", "已收取\u3000", "\u00a0已收取", "已 收取"};
        for (const QString& f : flags)
            c->exec("INSERT INTO Region (RegionId, RegionName) VALUES (?, ?)", {"x", f});
        // trimmedSql is the dialect's SQL for the same trimming. Each row's database result is
        // compared with trimmedEquals in the program, in rid order.
        QSqlQuery q = c->exec(QString("SELECT RegionName, %1 = ? FROM Region ORDER BY rid")
                                  .arg(c->dialect().trimmedSql("RegionName")),
                              {QString("已收取")});
        int matched = 0;
        while (q.next()) {
            const QString stored = q.value(0).toString();
            const bool inProgram = trimmedEquals(stored, QString("已收取"));
            QCOMPARE(q.value(1).toBool(), inProgram);
            matched += inProgram;
        }
        QCOMPARE(matched, 3);
        // NUL and U+001F are stripped along with the blanks, while the ideographic space on both
        // sides stays.
        QCOMPARE(trimmed(QString(QChar(0)) + QChar(0x1f) + " x " + QChar(0x20)), QString("x"));
        QCOMPARE(trimmed(QString("\u3000x\u3000")), QString("\u3000x\u3000"));
    }

    void eventsInOrderAndOnlyWhileEnabled()
    {
        addRegions(*c, 2);
        Table t(c.get());
        t.setTableName("Region");
        DataSource s(&t);
        EventLog log;
        log.attach(s);
        t.open();
        // Opening sends a change of state to Browse and then one whole-record data change.
        QCOMPARE(log.events, QStringList({"state:1", "data"}));
        log.events.clear();
        t.next();
        t.edit();
        t.fieldByName("RegionName")->setAsString("x");
        t.post();
        // next sends a data change, edit a change to Edit, setAsString a change naming the field,
        // and post a change back to Browse followed by a data change.
        QCOMPARE(log.events, QStringList({"data", "state:2", "data:RegionName", "state:1", "data"}));

        log.events.clear();
        // While disabled, the source forwards nothing and reports Inactive whatever the dataset's
        // state. Enabling it again sends the current state and one data change.
        s.setEnabled(false);
        t.first();
        t.edit();
        t.cancel();
        QVERIFY(log.events.isEmpty());
        QCOMPARE(s.state(), DataSetState::Inactive);
        s.setEnabled(true);
        QCOMPARE(log.events, QStringList({"state:1", "data"}));

        // Controls disabled: nothing until the outermost enable, then one change.
        log.events.clear();
        // disableControls nests. Moves made while it is held send nothing, and only the second,
        // outermost enable releases a single data change.
        t.disableControls();
        t.disableControls();
        t.next();
        t.first();
        t.enableControls();
        QVERIFY(log.events.isEmpty());
        t.enableControls();
        QCOMPARE(log.events, QStringList({"data"}));

        // Automatic edit: a bound control may start editing only when allowed.
        s.setAutoEdit(false);
        // With auto edit off, s.edit() returns false and the dataset stays in Browse.
        QVERIFY(!s.edit());
        s.setAutoEdit(true);
        QVERIFY(s.edit());
        QCOMPARE(t.state(), DataSetState::Edit);
    }

    // Every source of a dataset that goes lets go of it, told as a change.
    void sourcesLetGoOfADeletedDataSet()
    {
        auto t = std::make_unique<Table>(c.get());
        std::vector<std::unique_ptr<DataSource>> sources;
        int told = 0;
        for (int i = 0; i < 3; ++i) {
            sources.push_back(std::make_unique<DataSource>(t.get()));
            // told is reset after all three sources exist, so only the notices sent when the table
            // is destroyed are counted: one per source. Each source's dataSet() is then null.
            sources.back()->onDataChange = [&told](DataSource&, Field*) { ++told; };
        }
        told = 0;
        t.reset();
        QCOMPARE(told, 3);
        for (const auto& s : sources)
            QVERIFY(!s->dataSet());
    }

    // Details read in full and chosen among in memory, or read row by row of
    // their master: they show the same rows either way.
    void masterDetailOverThreeLevels_data()
    {
        QTest::addColumn<bool>("linkedOnly");
        QTest::addColumn<bool>("onDemand");
        QTest::newRow("filtered in memory") << false << false;
        QTest::newRow("read by master row") << true << false;
        QTest::newRow("filtered, read on demand") << false << true;
        QTest::newRow("by master row, on demand") << true << true;
    }

    void masterDetailOverThreeLevels()
    {
        QFETCH(bool, linkedOnly);
        // Two districts, each with 2 buildings, 2 units per building and 3 rooms per unit: 4
        // buildings, 8 units and 24 rooms.
        for (QString r : {"1", "2"})
            for (QString b : {"1", "2"}) {
                c->exec("INSERT INTO Build (RegionID, BuildId, BuildName) VALUES (?,?,?)", {r, b, "楼" + r + b});
                for (QString u : {"1", "2"}) {
                    c->exec("INSERT INTO Units (RegionId, BuildId, BuildName, UnitName) VALUES (?,?,?,?)",
                            {r, b, "楼" + r + b, u});
                    for (QString n : {"101", "102", "201"})
                        c->exec("INSERT INTO Rooms (RegionID, BuildId, BuildName, UnitName, RoomNum) VALUES (?,?,?,?,?)",
                                {r, b, "楼" + r + b, u, n});
                }
            }
        addRegions(*c, 2);
        Table reg(c.get()), bud(c.get()), units(c.get()), room(c.get());
        reg.setTableName("Region");
        bud.setTableName("Build");
        units.setTableName("Units");
        room.setTableName("Rooms");
        DataSource dsReg(&reg), dsBud(&bud), dsUnits(&units);
        // With the building and unit sources disabled, only buildings follow the district, showing
        // 2. Units and rooms show all 8 and 24 rows.
        dsBud.setEnabled(false);
        dsUnits.setEnabled(false);
        bud.setMaster(&dsReg, "RegionId", "RegionID");
        // The first list names the master's fields and the second the detail's, paired by position
        // and separated by semicolons. Here both lists name Units' link fields in another order
        // and another case.
        units.setMaster(&dsBud, "BuildId;RegionID;BuildName", "BuildId;RegionId;BuildName");
        room.setMaster(&dsUnits, "BuildId;BuildName;RegionId;UnitName", "BuildId;BuildName;RegionID;UnitName");
        QFETCH(bool, onDemand);
        for (Table* t : {&bud, &units, &room})
            t->setReadLinkedOnly(linkedOnly);
        for (Table* t : {&reg, &bud, &units, &room})
            t->setReadOnDemand(onDemand);
        for (Table* t : {&reg, &bud, &units, &room})
            t->open();
        // Only the first level follows: the other sources are disabled.
        QCOMPARE(bud.recordCount(), 2);
        QCOMPARE(units.recordCount(), 8);
        QCOMPARE(room.recordCount(), 24);
        dsBud.setEnabled(true);
        // Enabling the building source cuts units to the 2 of building 1. Rooms stay at 24 until
        // the unit source is enabled, and then show 3.
        QCOMPARE(units.recordCount(), 2);
        QCOMPARE(room.recordCount(), 24);
        dsUnits.setEnabled(true);
        QCOMPARE(room.recordCount(), 3);
        // Moving each level to its second row chains down to district 2, building 2, unit 2.
        reg.next();
        bud.next();
        units.next();
        QCOMPARE(room.fieldByName("RegionID")->asString(), QString("2"));
        QCOMPARE(room.fieldByName("BuildId")->asString(), QString("2"));
        QCOMPARE(room.fieldByName("UnitName")->asString(), QString("2"));
        // A detail still follows while its master's controls are disabled.
        units.disableControls();
        units.first();
        QCOMPARE(room.fieldByName("UnitName")->asString(), QString("1"));
        units.enableControls();
        // A new detail row takes the master's link values.
        room.append();
        // Only RoomNum is typed. The count query proves that all four link columns came from the
        // current master rows, and the detail grows from 3 rows to 4.
        room.fieldByName("RoomNum")->setAsString("301");
        room.post();
        QCOMPARE(c->scalar("SELECT count(*) FROM Rooms WHERE RegionID='2' AND BuildId='2' AND UnitName='1' "
                           "AND BuildName='楼22' AND RoomNum='301'").toInt(),
                 1);
        QCOMPARE(room.recordCount(), 4);
        // Read by master row, a detail sees rows written elsewhere as soon as
        // its master moves.
        if (linkedOnly) {
            c->exec("INSERT INTO Rooms (RegionID, BuildId, BuildName, UnitName, RoomNum) "
                    "VALUES ('2', '2', '楼22', '2', '999')");
            units.next();
            // Moving to unit 2 reads that unit's rows again, so the room added directly in the
            // database appears: its 3 rooms plus 999 make 4.
            QCOMPARE(room.recordCount(), 4);
            QCOMPARE(room.fieldByName("UnitName")->asString(), QString("2"));
        }
        // Disabling the master's source lets the detail show every row again.
        dsReg.setEnabled(false);
        QCOMPARE(bud.recordCount(), 4);
    }

    // Read on demand, the rows are those the table holds when first needed;
    // a table closed before that reads nothing, and a read that fails says
    // so once and leaves the table empty until it is read again.
    // Dates and times of a table read as stored on both backends (a moment
    // written with a fraction of a second by another program to the second),
    // and stay as they are when another field of the row is saved.
    void datesAndTimesReadAsStored()
    {
        // patrolTime carries 0.250 s. The field reads it to the second, 09:15:07.
        c->exec("INSERT INTO patrol (patrolId, patrolDate, patrolTime) "
                "VALUES ('P1', '2023-12-31 00:00:00', '1899-12-30 09:15:07.250')");
        Table t(c.get());
        t.setTableName("patrol");
        t.open();
        QCOMPARE(t.fieldByName("patrolDate")->asDateTime(), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
        QCOMPARE(t.fieldByName("patrolTime")->asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(9, 15, 7)));
        // The midnight date is found by locate.
        QVERIFY(t.locate("patrolDate", QDateTime(QDate(2023, 12, 31), QTime(0, 0))));
        t.edit();
        t.fieldByName("patrolMan")->setAsString("张三");
        t.post();
        QCOMPARE(c->scalar("SELECT patrolDate FROM patrol").toDateTime().date(), QDate(2023, 12, 31));
        // After saving only patrolMan, the stored time still has its 250 ms. This shows that the
        // post did not write back the unchanged, truncated value.
        QCOMPARE(c->scalar("SELECT patrolTime FROM patrol").toDateTime().time().msec(), 250);
    }

    // Text comes back from a table and from a query exactly as stored (a
    // date-like text stays the text it is, an empty text is not a null), is
    // found by locate, and stays so beside a field saved in the same row.
    void textReadAsStored_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        // Each row gives a column and a stored value. The null and empty rows must stay distinct,
        // and the date-like texts must come back as text.
        QTest::newRow("empty") << "SS" << QVariant(QString(""));
        QTest::newRow("null") << "SS" << QVariant();
        QTest::newRow("long Chinese") << "SS" << QVariant(QString(100, QChar(u'楼')));
        QTest::newRow("mixed") << "RoomNum" << QVariant(QString("A栋101 "));
        QTest::newRow("a date that is none") << "inDate" << QVariant(QString("2024-02-30"));
        QTest::newRow("a date and time") << "SS" << QVariant(QString("2023-12-31 23:59:59"));
        QTest::newRow("nearly one") << "SS" << QVariant(QString("2023-12-31 23:59:5x"));
        QTest::newRow("backslash, tab, line end") << "SS" << QVariant(QString("a\\N\tb\nc\\"));
    }
    void textReadAsStored()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        c->exec(QString("INSERT INTO Rooms (UserId, %1) VALUES ('U1', ?)").arg(column), {stored});
        // The counter is installed before the table opens, so exactly the table's open is counted
        // before the Query runs.
        const CountedFastReads reads;
        Table t(c.get());
        t.setTableName("Rooms");
        t.open();
        QCOMPARE(reads.count, 1);  // a table, as every register, is read the fast way
        Query q(c.get());
        q.reopen("select * from Rooms");
        // The table and the query go through the same checks: null-ness, text, locate by the
        // stored value, and the column unchanged after Users is saved in the same row.
        for (DataSet* d : {static_cast<DataSet*>(&t), static_cast<DataSet*>(&q)}) {
            QCOMPARE(d->fieldByName(column)->isNull(), stored.isNull());
            QCOMPARE(d->fieldByName(column)->asString(), stored.toString());
            QVERIFY(d->locate(column, stored));
            d->edit();
            d->fieldByName("Users")->setAsString("张三");
            d->post();
            QCOMPARE(d->fieldByName(column)->asString(), stored.toString());
        }
        // requery reads the row from the database again, confirming that both values were stored
        // and not only kept in memory.
        t.requery();
        QCOMPARE(t.fieldByName(column)->asString(), stored.toString());
        QCOMPARE(t.fieldByName("Users")->asString(), "张三");
    }

    void rowsReadWhenFirstNeeded()
    {
        addRegions(*c, 2);
        Table t(c.get());
        t.setReadOnDemand(true);
        t.setTableName("Region");
        DataSource ds(&t);
        // The source is disabled, so nothing asks for rows at open. The table is in Browse with
        // its fields known before any row is read.
        ds.setEnabled(false);
        t.open();
        QCOMPARE(t.state(), DataSetState::Browse);
        QVERIFY(t.findField("RegionName"));
        addRegions(*c, 3);
        // The second addRegions runs after open but before the first read. locate triggers that
        // read and sees all 5 rows.
        QVERIFY(t.locate("RegionId", "3"));
        QCOMPARE(t.recordCount(), 5);
        t.last();
        CHECK_FLAGS(t, false, true, 5);
        t.close();

        Table gone(c.get());
        gone.setReadOnDemand(true);
        gone.setTableName("Build");
        gone.open();
        // The table is dropped after open but before its first read. first() throws and leaves the
        // set empty with both flags set, and requery fails again while the table is still missing.
        c->exec("DROP TABLE Build");
        QVERIFY_THROWS_EXCEPTION(Error, gone.first());
        QVERIFY(gone.isEmpty());
        CHECK_FLAGS(gone, true, true, 0);
        QVERIFY_THROWS_EXCEPTION(Error, gone.requery());
    }

    void cascadeThroughBeforeDelete()
    {
        addRegions(*c, 2);
        for (QString r : {"1", "2"})
            c->exec("INSERT INTO Build (RegionID, BuildId, BuildName) VALUES (?,'1','楼')", {r});
        Table reg(c.get()), bud(c.get());
        reg.setTableName("Region");
        bud.setTableName("Build");
        DataSource dsReg(&reg);
        bud.setMaster(&dsReg, "RegionId", "RegionID");
        // bud follows reg, so at this point it holds only district 1's buildings. Removing them
        // one by one until the end flag is set clears them before the district row itself goes.
        reg.beforeDelete = [&](DataSet&) {
            bud.first();
            while (!bud.eof())
                bud.remove();
        };
        reg.open();
        bud.open();
        reg.remove();
        QCOMPARE(c->scalar("SELECT count(*) FROM Build").toInt(), 1);
        QCOMPARE(c->scalar("SELECT RegionID FROM Build").toString(), QString("2"));
        QCOMPARE(bud.recordCount(), 1);
    }

    void requeryLinkedReadsTheMastersRowsOnly()
    {
        addRegions(*c, 2);
        for (QString r : {"1", "2"})
            for (QString b : {"a", "b"})
                c->exec("INSERT INTO Build (RegionID, BuildId, BuildName) VALUES (?, ?, '楼')", {r, b});
        Table reg(c.get()), bud(c.get());
        reg.setTableName("Region");
        bud.setTableName("Build");
        DataSource dsReg(&reg);
        bud.setMaster(&dsReg, "RegionId", "RegionID");
        reg.open();
        bud.open();
        // District 1's buildings are rewritten; district 2's change too, unseen.
        c->exec("DELETE FROM Build WHERE RegionID = '1' AND BuildId = 'a'");
        c->exec("INSERT INTO Build (RegionID, BuildId, BuildName) VALUES ('1', 'c', '楼')");
        c->exec("UPDATE Build SET BuildName = '新' WHERE RegionID = '2'");
        bud.next();
        // requeryLinked rereads only district 1's buildings, giving b and c, and goes back to
        // record 1 after the earlier next(). District 2's rows are not reread, so after moving
        // there the old name is still shown.
        bud.requeryLinked();
        QCOMPARE(flags(bud).recNo, 1);
        QStringList ids;
        for (bud.first(); !bud.eof(); bud.next())
            ids << bud.fieldByName("BuildId")->asString();
        QCOMPARE(ids, (QStringList{"b", "c"}));
        reg.next();
        QCOMPARE(bud.recordCount(), 2);
        QCOMPARE(bud.fieldByName("BuildName")->asString(), QString("楼"));
        // Without a link it is a full requery.
        dsReg.setEnabled(false);
        // With the link disabled, requeryLinked reads everything in entry order: 4 rows, with the
        // rewritten district 1 row b first and c last.
        bud.requeryLinked();
        QCOMPARE(bud.recordCount(), 4);
        QCOMPARE(bud.fieldByName("BuildName")->asString(), QString("楼"));
        bud.last();
        QCOMPARE(bud.fieldByName("BuildId")->asString(), QString("c"));
    }

    // Two workstations: a save or delete never overwrites unseen what the
    // other saved meanwhile; it is refused and the row read again.
    void anotherWorkstationsSave_data()
    {
        QTest::addColumn<QString>("other");    // what the other workstation saves meanwhile
        QTest::addColumn<QString>("field");    // what this one changes to "3"
        QTest::addColumn<QString>("kept");     // what the field then holds; "3" when saved
        QTest::newRow("same field") << "UPDATE Region SET RegionName = '乙' WHERE RegionId = '1'" << "RegionName" << "乙";
        QTest::newRow("a null filled in") << "UPDATE Region SET Address = '乙' WHERE RegionId = '1'" << "Address" << "乙";
        QTest::newRow("a decimal") << "UPDATE Region SET ZDm = 2 WHERE RegionId = '1'" << "ZDm" << "2";
        // Writing 1.50 over 1.5 leaves the value equal, so it is no conflict and this save
        // succeeds.
        QTest::newRow("the same decimal written again") << "UPDATE Region SET ZDm = 1.50 WHERE RegionId = '1'" << "ZDm" << "3";
        // The other workstation changed Address while this one changes RegionName. The save
        // succeeds, and Address keeps 乙.
        QTest::newRow("another field") << "UPDATE Region SET Address = '乙' WHERE RegionId = '1'" << "RegionName" << "3";
        // With the row gone, the save is refused, and locate then finds nothing, giving the empty
        // string.
        QTest::newRow("row deleted") << "DELETE FROM Region WHERE RegionId = '1'" << "RegionName" << "";
    }
    void anotherWorkstationsSave()
    {
        QFETCH(QString, other);
        QFETCH(QString, field);
        QFETCH(QString, kept);
        addRegions(*c, 2);
        c->exec("UPDATE Region SET ZDm = 1.5");
        Table a(c.get());
        a.setTableName("Region");
        a.open();
        // A second connection opened from the last spec stands in for another workstation and
        // makes its change before this edit starts.
        Connection::open(testsupport::lastSpec())->exec(other);
        a.edit();
        a.fieldByName(field)->setAsString("3");
        if (kept == "3")
            a.post();
        else
            QVERIFY_THROWS_EXCEPTION(Error, a.post());
        // Refused or not, the dataset is back in Browse. The two locates and the count show that
        // memory agrees with storage and that no rows from elsewhere were brought in.
        QCOMPARE(a.state(), DataSetState::Browse);
        Table stored(c.get());
        stored.setTableName("Region");
        stored.open();
        QCOMPARE(stored.locate("RegionId", "1") ? stored.fieldByName(field)->asString() : QString(), kept);
        QCOMPARE(a.locate("RegionId", "1") ? a.fieldByName(field)->asString() : QString(), kept);
        QCOMPARE(a.recordCount(), stored.recordCount());  // nothing brought back
        if (other.contains("Address") && field != "Address")
            QCOMPARE(stored.fieldByName("Address")->asString(), QString("乙"));
    }

    void ownSavesAndDeletesMeetOnlyOthersWork()
    {
        addRegions(*c, 2);
        auto other = Connection::open(testsupport::lastSpec());
        Table a(c.get()), b(c.get());
        a.setTableName("Region");
        b.setTableName("Region");
        a.open();
        b.open();
        // Saved one after another, and through two datasets of one workstation.
        for (const char* name : {"甲", "乙"}) {
            a.edit();
            a.fieldByName("RegionName")->setAsString(name);
            a.post();
        }
        b.edit();
        b.fieldByName("RegionName")->setAsString("丙");
        b.post();
        // b was opened before a's two saves and still posts 丙. Saves made through this connection
        // do not count as conflicts.
        QCOMPARE(c->scalar("SELECT RegionName FROM Region WHERE RegionId = '1'").toString(), QString("丙"));
        a.remove();
        // Another workstation's change or delete refuses a delete.
        other->exec("UPDATE Region SET Address = '乙' WHERE RegionId = '2'");
        b.last();
        // The other connection's update refuses the delete and rereads the row, so Address shows 乙
        // and the second remove succeeds.
        QVERIFY_THROWS_EXCEPTION(Error, b.remove());
        QCOMPARE(b.fieldByName("Address")->asString(), QString("乙"));
        b.remove();
        other->exec("INSERT INTO Region (RegionId) VALUES ('3')");
        a.requery();
        other->exec("DELETE FROM Region WHERE RegionId = '3'");
        // Row 3 was read by requery and then deleted elsewhere. remove throws, but the row also
        // leaves the dataset, so both it and the table end empty.
        QVERIFY_THROWS_EXCEPTION(Error, a.remove());
        QCOMPARE(a.recordCount(), 0);
        QCOMPARE(c->scalar("SELECT count(*) FROM Region").toInt(), 0);
    }

    void identicalRowsStaySeparate()
    {
        // The two rows are identical. The edit and then the delete each reach just one of them:
        // the single remaining row still has a null DL.
        for (int i = 0; i < 2; ++i)
            c->exec("INSERT INTO FeeSet (RegionId, RoomNum, FeeId) VALUES ('1','101','01')");
        Table t(c.get());
        t.setTableName("FeeSet");
        t.open();
        t.edit();
        t.fieldByName("DL")->setAsInteger(7);
        t.post();
        QCOMPARE(c->scalar("SELECT count(*) FROM FeeSet WHERE DL = 7").toInt(), 1);
        t.remove();
        QCOMPARE(c->scalar("SELECT count(*) FROM FeeSet").toInt(), 1);
        QVERIFY(c->scalar("SELECT DL FROM FeeSet").isNull());
    }

    void insertLeavesDefaultsAndReadsIdentitiesBack()
    {
        Table rooms(c.get());
        rooms.setTableName("Rooms");
        rooms.open();
        rooms.append();
        rooms.fieldByName("RoomNum")->setAsString("101");
        rooms.post();
        // Unset columns are left out of the insert, so the database default for UState applies and
        // is read back after post.
        QCOMPARE(rooms.fieldByName("UState")->asString(), QString("A"));

        Table sj(c.get());
        sj.setTableName("SFSJ");
        sj.open();
        sj.append();
        sj.fieldByName("RoomNum")->setAsString("101");
        sj.post();
        const qlonglong first = sj.fieldByName("SJNum")->asInteger();
        QVERIFY(first > 0);
        sj.append();
        sj.post();
        // SJNum is generated by the database and read back on each post, so the next row gets the
        // first value plus 1.
        QCOMPARE(sj.fieldByName("SJNum")->asInteger(), first + 1);
    }

    void rolledBackTransactionLeavesEverythingAsBefore()
    {
        addRegions(*c, 2);
        Table t(c.get());
        t.setTableName("Region");
        t.open();
        t.last();
        try {
            // The thrown Error destroys tx without a commit. The database rolls back, and the
            // dataset is expected to drop its in-memory edit, delete and insert with it.
            Transaction tx(*c);
            t.edit();
            t.fieldByName("RegionName")->setAsString("改");
            t.post();
            t.first();
            t.remove();
            t.append();
            t.fieldByName("RegionId")->setAsString("9");
            t.post();
            throw Error("injected");
        } catch (const Error&) {
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM Region").toInt(), 2);
        QCOMPARE(c->scalar("SELECT RegionName FROM Region WHERE RegionId='2'").toString(), QString("区2"));
        QCOMPARE(t.recordCount(), 2);
        QVERIFY(!t.locate("RegionId", "9"));
        QVERIFY(t.locate("RegionId", "2"));
        QCOMPARE(t.fieldByName("RegionName")->asString(), QString("区2"));
    }

    void postInTransactionTakesTheRowsItsCheckWrote()
    {
        addRegions(*c, 1);
        Table other(c.get());
        other.setTableName("Region");
        other.open();
        Table t(c.get());
        t.setTableName("Build");
        t.open();
        // In a transaction, what beforePost wrote through another dataset is undone with the
        // failed record. That holds in the database and in other's memory.
        t.setPostInTransaction(true);
        // The check writes another row first; the record itself then fails.
        t.beforePost = [&](DataSet&) {
            other.edit();
            other.fieldByName("RegionName")->setAsString("改");
            other.post();
        };
        // Renaming Build makes the insert itself fail after the check has already edited Region.
        c->exec("ALTER TABLE Build RENAME TO BuildGone");
        t.append();
        t.fieldByName("BuildId")->setAsString("1");
        QVERIFY_THROWS_EXCEPTION(Error, t.post());
        c->exec("ALTER TABLE BuildGone RENAME TO Build");
        QCOMPARE(c->scalar("SELECT RegionName FROM Region").toString(), QString("区1"));
        QCOMPARE(other.fieldByName("RegionName")->asString(), QString("区1"));
        // The new row is still there to be corrected and posted again.
        QCOMPARE(t.state(), DataSetState::Insert);
        // After the table is renamed back, the same post runs the check again and commits both the
        // building row and the district change.
        t.post();
        QCOMPARE(c->scalar("SELECT count(*) FROM Build").toInt(), 1);
        QCOMPARE(c->scalar("SELECT RegionName FROM Region").toString(), QString("改"));
    }

    void queriesRebuiltPerUse()
    {
        addRegions(*c, 3);
        Query q(c.get());
        // sql() collects lines into one statement. The parameter is declared as REGIONID, set as
        // regionid, and fields are looked up in lower case, all resolving.
        q.sql() << "select * from Region" << "where RegionId=:REGIONID";
        q.param("regionid").setString("2", 20);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("regionname")->asString(), QString("区2"));
        // A single-table select * can be edited and posted.
        q.edit();
        // The quote in the value is passed as parameter data, so it is stored as written.
        q.fieldByName("RegionName")->setAsString("改'名");
        q.post();
        QCOMPARE(c->scalar("SELECT RegionName FROM Region WHERE RegionId='2'").toString(), QString("改'名"));
        // Rebuilt: a quote inside a value is just a character.
        q.close();
        q.sql().clear();
        q.sql() << "select * from Region where RegionName=:n";
        q.param("N").setValue("改'名");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // ':' inside a literal is text, not a parameter.
        q.close();
        q.sql().clear();
        q.sql() << "select RegionId, 'a:b' as t from Region where RegionId = :id";
        // 'a:b' is a literal, so :id is the only parameter. edit throws because the statement is
        // not a single-table select *, and asking for an undeclared parameter throws too.
        QCOMPARE(q.params().count(), 1);
        q.param("id").setString("3");
        q.open();
        QCOMPARE(q.fieldByName("t")->asString(), QString("a:b"));
        QVERIFY_THROWS_EXCEPTION(Error, q.edit());  // not a single-table select *
        QVERIFY_THROWS_EXCEPTION(Error, q.param("nope"));
    }

    void typedParameters()
    {
        Command cmd(c.get());
        cmd.setSql("INSERT INTO Region (RegionId, ZDSum, ZDm) VALUES (:id, :n, :m)");
        // setString drops the trailing blanks, so "1" is stored. setInteger on an empty string
        // binds null, and setDecimal at scale 2 turns 12.345 into 12.35.
        cmd.param("ID").setString("1  ");
        cmd.param("n").setInteger(QString(""));
        cmd.param("m").setDecimal(QString("12.345"), 2);
        QCOMPARE(cmd.execute(), 1);
        QVERIFY(c->scalar("SELECT ZDSum FROM Region").isNull());
        QCOMPARE(c->scalar("SELECT RegionId FROM Region").toString(), QString("1"));
        // Rounded to the parameter's scale as the column would: ties away from zero.
        QCOMPARE(Decimal::fromVariant(c->scalar("SELECT ZDm FROM Region")).toString(), QString("12.35"));
        // Text that is not a number throws when executed, naming both the value and the parameter,
        // and no second row is inserted.
        cmd.param("n").setInteger(QString("abc"));
        try {
            cmd.execute();
            QFAIL("text bound to a number was accepted");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains("abc") && e.message().contains("n"), qPrintable(e.message()));
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM Region").toInt(), 1);
    }

    void openChecksDeclaredColumns()
    {
        // A decimal column with another scale, or a missing column, fails the open.
        c->exec("DROP TABLE Region");
        // ZDm is declared here with scale 3 where the table expects 2. Open fails naming ZDm and
        // leaves the table inactive, and a missing Units table fails its open.
        c->exec("CREATE TABLE Region (rid integer, RegionId varchar(20), RegionName varchar(50), Address varchar(50), "
                "Phone varchar(50), Header varchar(50), ZDm numeric(18,3), JZm numeric(18,2), ZZm numeric(18,2), "
                "LDm numeric(18,2), ZDSum integer, ZTSum integer, ZHSum integer)");
        Table t(c.get());
        t.setTableName("Region");
        try {
            t.open();
            QFAIL("a column with another scale was accepted");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains("ZDm"), qPrintable(e.message()));
        }
        QVERIFY(!t.isActive());
        c->exec("DROP TABLE Units");
        Table u(c.get());
        u.setTableName("Units");
        QVERIFY_THROWS_EXCEPTION(Error, u.open());
    }
};

WYGL_TEST(TestDataSet)
#include "tst_DataSet.moc"
