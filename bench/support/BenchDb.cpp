/*
 * Makes, fills and removes the databases the benchmarks run on. newDatabase picks the backend: if
 * WYGL_BENCH_CONN names a server, it recreates a named database there; otherwise it uses a fresh
 * SQLite file in the temp folder. It records the chosen spec in g_spec, which target() and
 * bareReadMs read, and registers the database for removal when the application ends. The fill
 * functions then write rows in fixed, reproducible patterns, mostly inside a transaction.
 * newDatabase must run before any of them, and assignFees must run before fillFeeMonth because Fee
 * rows are copied from FeeSet.
 */
#include "support/BenchDb.h"

#include "platform/engine/Engine.h"
#include "session/DatabaseSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace bench {

namespace {

// The spec of the most recent database made; it stays default-constructed until newDatabase runs.
data::ConnectionSpec g_spec;
data::ConnectionSpec g_admin;   // the server's connection line, for dropping
QStringList g_made;             // databases (server) or files (embedded) made

// Runs as a Qt post routine when the application object is destroyed, unless WYGL_BENCH_KEEP is
// set. On a server, each database is dropped through the admin spec with FORCE, and failures are
// ignored. Embedded files are removed together with their -wal, -shm and -journal companions; the
// empty suffix removes the main file.
void dropMade()
{
    if (qEnvironmentVariableIsSet("WYGL_BENCH_KEEP"))
        return;
    for (const QString& made : std::as_const(g_made)) {
        if (g_admin.backend == data::Backend::PostgreSQL) {
            // Connections the benchmark left open go with it.
            try {
                data::Connection::open(g_admin)->exec(
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(made));
            } catch (const std::exception&) {
            }
        } else {
            for (const char* s : {"", "-wal", "-shm", "-journal"})
                QFile::remove(made + QLatin1String(s));
        }
    }
    // Clearing the list makes a second call do nothing.
    g_made.clear();
}

void remember(const QString& made)
{
    // The post routine is registered only when the list is empty, so it is added once per batch.
    // Names already listed are not added again.
    if (g_made.isEmpty())
        qAddPostRoutine(dropMade);
    if (!g_made.contains(made))
        g_made << made;
}

}  // namespace

QString runName(const QString& base)
{
    // E.g. "wygl_bench" in process 4312 gives "wygl_bench_4312".
    return QStringLiteral("%1_%2").arg(base).arg(QCoreApplication::applicationPid());
}

const data::ConnectionSpec& target()
{
    return g_spec;
}

double ms(const QElapsedTimer& t)
{
    // Nanoseconds converted to fractional milliseconds.
    return double(t.nsecsElapsed()) / 1e6;
}

double bareReadMs(const QString& select)
{
    // The connection is opened before the clock starts, so only the query and reading the rows are
    // timed.
    auto c = data::Connection::open(g_spec);
    QElapsedTimer t;
    t.start();
    QSqlQuery q = c->newQuery();
    q.exec(select);
    const int n = q.record().count();
    qint64 cells = 0;
    // Every cell is read, so the timing includes fetching the values, not just running the query.
    while (q.next())
        for (int i = 0; i < n; ++i)
            cells += q.value(i).isValid();
    // Returns 0 when no valid cell was read, e.g. for an empty result.
    return cells > 0 ? ms(t) : 0;
}

const char* backendName(data::Backend b)
{
    // Every backend other than SQLite is named PostgreSQL.
    return b == data::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

std::unique_ptr<data::Connection> newDatabase(const QString& name)
{
    // Every benchmark starts here: the engine in place, as in the program.
    engine::install();
    const QString db = name.isEmpty() ? runName(QStringLiteral("wygl_bench")) : name;
    const QString line = qEnvironmentVariable("WYGL_BENCH_CONN");
    if (!line.isEmpty()) {
        g_spec = data::parseConnectionLine(line, QDir::currentPath());
        // g_admin is copied before the database name is swapped, so later drops connect to the
        // database the line names, not to the one being dropped.
        g_admin = g_spec;
        auto admin = data::Connection::open(g_spec);
        // Dropping first replaces a leftover database with the same name.
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
        admin->exec(QStringLiteral("CREATE DATABASE %1").arg(db));
        // The admin connection is closed before the new database is opened.
        admin.reset();
        g_spec.database = db;
    } else {
        g_spec = data::ConnectionSpec();
        g_spec.backend = data::Backend::SQLite;
        g_admin = g_spec;
        g_spec.database = QDir::temp().filePath(db + QStringLiteral(".db"));
        // Leftover files from an earlier run with the same name are removed so the schema is built
        // on an empty file.
        QFile::remove(g_spec.database);
        QFile::remove(g_spec.database + QStringLiteral("-wal"));
        QFile::remove(g_spec.database + QStringLiteral("-shm"));
    }
    // Remembers the server database name or the full file path, matching what dropMade removes.
    remember(g_spec.database);
    auto c = data::Connection::openForSetup(g_spec);
    // The schema is built on the setup connection, which is then handed to the caller.
    session::setupNewDatabase(*c);
    return c;
}

void fill(data::Connection& c, const Size& s)
{
    data::Transaction tx(c);
    QSqlQuery reg = c.newQuery();
    reg.prepare(QStringLiteral("INSERT INTO Region (RegionId, RegionName, Address) VALUES (?, ?, ?)"));
    for (int d = 1; d <= s.districts; ++d) {
        reg.addBindValue(QString::number(d));
        reg.addBindValue(QStringLiteral("小区%1").arg(d));
        reg.addBindValue(QStringLiteral("幸福路%1号").arg(d));
        reg.exec();
    }
    QSqlQuery bld = c.newQuery();
    bld.prepare(QStringLiteral("INSERT INTO Build (RegionID, BuildId, BuildName, Csum) VALUES (?, ?, ?, ?)"));
    QSqlQuery unit = c.newQuery();
    unit.prepare(QStringLiteral("INSERT INTO Units (RegionId, BuildId, BuildName, UnitName, KLNum, JLNum, KFNum, JFNum) "
                                "VALUES (?, ?, ?, ?, 1, 30, 1, 8)"));
    QSqlQuery room = c.newQuery();
    room.prepare(QStringLiteral("INSERT INTO Rooms (RegionID, BuildId, BuildName, UnitName, RoomNum, LCNum, FXNum, "
                                "HXName, JZm, SYm, Users, UserId, UState, inDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, '两室一厅', ?, ?, ?, ?, ?, ?)"));
    QSqlQuery own = c.newQuery();
    own.prepare(QStringLiteral("INSERT INTO Owner (ownerId, ownerName, RegionName, BuildName, UnitName, RoomNum, Sex, "
                               "Phone) VALUES (?, ?, ?, ?, ?, ?, '男', ?)"));
    QSqlQuery mem = c.newQuery();
    mem.prepare(QStringLiteral("INSERT INTO Member (OwnerId, memberID, mbName, sex) VALUES (?, ?, ?, '女')"));

    // With 1,000 buildings over 50 districts there are 20 per district, so buildings b = 0..19 go
    // to district 1. The modulo wraps any extra buildings back to district 1.
    const int perDistrict = std::max(1, s.buildings / std::max(1, s.districts));
    // Rooms per building, e.g. 40,000 / 1,000 = 40. roomNo < s.rooms below caps the total.
    const int perBuilding = std::max(1, s.rooms / std::max(1, s.buildings));
    int roomNo = 0, memberNo = 0;
    // The members are shared out so the total comes to s.members. With 100,000 members over 40,000
    // owners, each owner gets 2, and the first 20,000 owners get a third.
    const int membersPerOwner = s.owners > 0 ? s.members / s.owners : 0;
    int extraMembers = s.owners > 0 ? s.members % s.owners : 0;
    for (int b = 0; b < s.buildings; ++b) {
        const QString regionId = QString::number(b / perDistrict % std::max(1, s.districts) + 1);
        const QString buildId = QString::number(b + 1);
        const QString buildName = QStringLiteral("%1号楼").arg(b + 1);
        bld.addBindValue(regionId);
        bld.addBindValue(buildId);
        bld.addBindValue(buildName);
        bld.addBindValue(30);
        bld.exec();
        for (int u = 1; u <= 2; ++u) {
            unit.addBindValue(regionId);
            unit.addBindValue(buildId);
            unit.addBindValue(buildName);
            unit.addBindValue(QString::number(u));
            unit.exec();
        }
        for (int r = 0; r < perBuilding && roomNo < s.rooms; ++r, ++roomNo) {
            // Rooms alternate between units 1 and 2, with 16 rooms to a floor and 8 to a unit. r =
            // 17 gives unit 2, floor 2, index 1, room "201"; r = 0 and r = 1 are both "101", in
            // units 1 and 2.
            const QString unitName = QString::number(r % 2 + 1);
            const int floor = r / 16 + 1;
            const int index = r / 2 % 8 + 1;
            const QString roomNum = QStringLiteral("%1%2").arg(floor).arg(index, 2, 10, QLatin1Char('0'));
            // The first s.owners rooms over all buildings are occupied, with owner id roomNo + 1.
            // Empty rooms get state "A", no owner and no move-in date, and no Owner or Member
            // rows.
            const bool occupied = roomNo < s.owners;
            const QString ownerId = occupied ? QString::number(roomNo + 1) : QString();
            const QString ownerName = occupied ? QStringLiteral("业主%1").arg(roomNo + 1) : QString();
            room.addBindValue(regionId);
            room.addBindValue(buildId);
            room.addBindValue(buildName);
            room.addBindValue(unitName);
            room.addBindValue(roomNum);
            room.addBindValue(floor);
            room.addBindValue(index);
            room.addBindValue(QStringLiteral("89.5"));
            room.addBindValue(QStringLiteral("72.25"));
            room.addBindValue(ownerName);
            room.addBindValue(ownerId);
            room.addBindValue(occupied ? QStringLiteral("B") : QStringLiteral("A"));
            room.addBindValue(occupied ? QStringLiteral("20235") : QString());
            room.exec();
            if (!occupied)
                continue;
            own.addBindValue(ownerId);
            own.addBindValue(ownerName);
            // Built the same way as the Region names, so an owner's district name matches its
            // region row.
            own.addBindValue(QStringLiteral("小区%1").arg(regionId));
            own.addBindValue(buildName);
            own.addBindValue(unitName);
            own.addBindValue(roomNum);
            own.addBindValue(QStringLiteral("13800000000"));
            own.exec();
            int n = membersPerOwner + (extraMembers > 0 ? 1 : 0);
            if (extraMembers > 0)
                --extraMembers;
            for (int m = 0; m < n; ++m, ++memberNo) {
                mem.addBindValue(ownerId);
                mem.addBindValue(QString::number(memberNo + 1));
                mem.addBindValue(QStringLiteral("家属%1").arg(memberNo + 1));
                mem.exec();
            }
        }
    }
    tx.commit();
}

void assignFees(data::Connection& c, int items)
{
    data::Transaction tx(c);
    const QStringList names{QStringLiteral("水费"), QStringLiteral("电费"), QStringLiteral("燃气费"),
                            QStringLiteral("物业费"), QStringLiteral("卫生费"), QStringLiteral("电梯费"),
                            QStringLiteral("停车费"), QStringLiteral("绿化费"), QStringLiteral("保安费")};
    // Fee ids are two digits ("01"). Past the nine listed names, names.value falls back to "费用i".
    // The first three types get unit 吨 and flag A; the rest get 平方米 and F.
    for (int i = 0; i < items; ++i)
        c.exec(QStringLiteral("INSERT INTO FeeType1 (FeeId, FeeName, JNPrice, JWPrice, FeeD, JLFlag) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), names.value(i, QStringLiteral("费用%1").arg(i)),
                QStringLiteral("2.5"), QStringLiteral("3.2"), i < 3 ? QStringLiteral("吨") : QStringLiteral("平方米"),
                i < 3 ? QStringLiteral("A") : QStringLiteral("F")});
    // Crosses every occupied room (UState 'B') with every fee type, e.g. 40,000 owners × 9 types =
    // 360,000 rows.
    c.exec(QStringLiteral("INSERT INTO FeeSet (RegionId, BuildID, UnitName, RoomNum, OwnerId, OwnerName, FeeId, FeeName, "
                          "JZm, BDS1, BDS2, BDS3, DL) "
                          "SELECT r.RegionID, r.BuildId, r.UnitName, r.RoomNum, r.UserId, r.Users, t.FeeId, t.FeeName, "
                          "r.JZm, 100, 200, NULL, 10 FROM Rooms r CROSS JOIN FeeType1 t WHERE r.UState = 'B' "
                          "ORDER BY r.rid, t.FeeId"));
    tx.commit();
}

void fillFeeMonth(data::Connection& c, const QString& period, bool someCollected)
{
    data::Transaction tx(c);
    // Copies each FeeSet row into Fee for the period. With someCollected, rows whose FeeSet rid is
    // divisible by 3 get 41.75 paid and 已收取; the rest get no payment and 未收取. The flag is bound
    // twice because each ? takes its own value.
    c.exec(QStringLiteral("INSERT INTO Fee (RegionId, BuildID, UnitName, RoomNum, ownerID, ownerName, FeeID, FeeName, "
                          "BCNum1, BCNum2, BCNum3, BMNum1, BMNum2, BMNum3, Counts, BYFee, inDate, FTFee, ZNJ, WYqk, "
                          "BYHJ, SSJE, flag, DL) "
                          "SELECT RegionId, BuildID, UnitName, RoomNum, OwnerId, OwnerName, FeeId, FeeName, "
                          "100, 200, NULL, 112.5, NULL, NULL, 12.5, 31.25, ?, 0, 0.5, 10, 41.75, "
                          "CASE WHEN ? = 1 AND rid % 3 = 0 THEN 41.75 END, "
                          "CASE WHEN ? = 1 AND rid % 3 = 0 THEN '已收取' ELSE '未收取' END, DL "
                          "FROM FeeSet ORDER BY rid"),
           {period, someCollected ? 1 : 0, someCollected ? 1 : 0});
    tx.commit();
}

void setLateFeeRate(data::Connection& c, const QString& rate)
{
    // Deleting first leaves SFSet with exactly one row.
    c.exec(QStringLiteral("DELETE FROM SFSet"));
    c.exec(QStringLiteral("INSERT INTO SFSet (JSDate1, JSDate2, KXDate, ZNJ) VALUES (10, 0, 5, ?)"), {rate});
}

void analyze(data::Connection& c)
{
    // Both SQLite and PostgreSQL accept ANALYZE, which refreshes the statistics their planners
    // use.
    c.exec(QStringLiteral("ANALYZE"));
}

namespace {

const QStringList kPeople = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏"};

// Dates and times as the program stores them.
QDate dateOf(int i)
{
    // 1461 days is 2020 through 2023 (366 + 3 × 365), so dates cycle over those four years.
    return QDate(2020, 1, 1).addDays(i % 1461);
}

QString dayOf(int i)
{
    return dateOf(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QString timeOf(int i)
{
    // Hour 8 + i % 10 (08–17), minute i % 60. E.g. i = 73 gives "1899-12-30 11:13:00".
    return QStringLiteral("1899-12-30 %1:%2:00").arg(8 + i % 10, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
}

QString numbered(const char* prefix, int i)
{
    // E.g. numbered("X", 42) gives "X000042"; numbers past six digits simply grow longer.
    return QLatin1String(prefix) + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

}  // namespace

void fillPatrols(data::Connection& c, int count)
{
    data::Transaction tx(c);
    engine::BatchInsert ins(c, "patrol",
                          {"patrolId", "patrolDate", "patrolTime", "patrolMan", "patrolluxian", "patrolGut",
                           "patrolResult"});
    // i / 68 puts 68 patrols on each day. 100,000 patrols reach day 1470, so the last days wrap to
    // early 2020. People and routes rotate by i.
    for (int i = 1; i <= count; ++i)
        ins.add({numbered("X", i), dayOf(i / 68), timeOf(i), kPeople[i % kPeople.size()],
                 QStringLiteral("%1号楼至%2号楼").arg(i % 30).arg(i % 30 + 1), QStringLiteral("门禁、消防通道、照明"),
                 QStringLiteral("正常")});
    ins.flush();
    tx.commit();
}

void fillBusyRegisters(data::Connection& c, int count)
{
    // The patrols commit in their own transaction before the other registers are written in a
    // second one.
    fillPatrols(c, count);
    data::Transaction tx(c);
    {
        engine::BatchInsert ins(c, "Appeal", {"AppealId", "AppealMan", "AppDate", "AppTime", "AppState", "AppGut"});
        for (int i = 1; i <= count; ++i)
            ins.add({numbered("T", i), kPeople[i % kPeople.size()], dayOf(i), timeOf(i), QStringLiteral("未解决"),
                     QStringLiteral("楼上夜间装修噪音扰民")});
        ins.flush();
    }
    for (const char* table : {"inputs", "outputs"}) {
        engine::BatchInsert ins(c, table,
                              {"ioputID", "ioDate", "ioTime", "GoodsName", "reperName", "ioNum", "dept", "keeper"});
        // Receipts and issues get the same numbers "V000001"… and the same rows, in their own
        // tables.
        for (int i = 1; i <= count; ++i)
            ins.add({numbered("V", i), dayOf(i), timeOf(i), QStringLiteral("物料%1").arg(i % 5000),
                     QStringLiteral("五金"), 1 + i % 20, QStringLiteral("工程部"), kPeople[i % kPeople.size()]});
        ins.flush();
    }
    {
        engine::BatchInsert ins(c, "AcceptFile", {"FileId", "FWDept", "FileTitle", "FWDate", "SWDate", "Details"});
        // Each file is received two days after it is sent.
        for (int i = 1; i <= count; ++i)
            ins.add({numbered("W", i), QStringLiteral("街道办"), QStringLiteral("关于做好小区安全工作的通知"),
                     dateOf(i).toString("yyyy-MM-dd"), dateOf(i + 2).toString("yyyy-MM-dd"),
                     QStringLiteral("各物业服务企业：请认真做好辖区内的安全检查工作。")});
        ins.flush();
    }
    tx.commit();
}

}  // namespace bench
