// Backup, restore and clearing of a full-size database: 40,000 rooms with
// five fee items each over 24 months (about 4.3 million receivable rows),
// each beside its floor, the same work done the bare way in the same run:
// on the embedded database one copy of every page (the command-line shell's
// .backup), the file checked and copied back whole (.restore), and one
// DELETE per table; on a server its own dump and restore tools (pg_dump -Fc,
// pg_restore into a new database) and one TRUNCATE of the tables, with the
// tools' four-job runs (pg_dump -j4 into a directory, pg_restore -j4 from
// it) printed beside them. Three rounds of the program's work and the
// floors' in turn; the figures are their medians. Each operation also
// reports the longest stretch between two progress calls: how long the
// window went unpainted (the worst of the rounds).
//
// Embedded database by default; set WYGL_BENCH_CONN to a PostgreSQL
// connection line to measure on a server. Goals: embedded backup < 5 s,
// restore (check and copy) < 15 s, clear < 5 s; server backup < 60 s and
// within 2x pg_dump, restore < 2 min and within 2x pg_restore, clear < 2 s;
// the window painted at least every 0.5 s throughout.

#include "app/BackupCheck.h"
#include "app/BackupWriter.h"
#include "app/ClearData.h"
#include "app/RestoreData.h"
#include "platform/data/Dialect.h"
#include "platform/data/SchemaCatalog.h"
#include "support/BenchDb.h"
#include "support/BenchReport.h"
#include "support/Runs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

const QString kName = bench::runName(QStringLiteral("wygl_bench_backup"));
const QString kFloorName = kName + QStringLiteral("_floor");
constexpr double kUnpaintedMs = 500;

// The longest time between two progress calls, and the table it ended at.
struct Gaps {
    QElapsedTimer clock;
    double longest = 0;
    QString where;
    int calls = 0;
    app::DataProgress progress()
    {
        clock.start();
        return [this](const QString& table) {
            const double gap = bench::ms(clock);
            if (gap > longest) {
                longest = gap;
                where = table.isEmpty() ? QStringLiteral("-") : table;
            }
            ++calls;
            clock.restart();
        };
    }
    void finish()
    {
        if (bench::ms(clock) > longest) {
            longest = bench::ms(clock);
            where = QStringLiteral("the end");
        }
    }
};

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

qint64 databaseBytes(data::Connection& c)
{
    if (c.backend() == data::Backend::SQLite)
        return QFileInfo(c.target().database).size() + QFileInfo(c.target().database + "-wal").size();
    return c.scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
}

// Seconds of processor time this program used since the last call (the
// rest of the time is the database engine's: the server's, or disk waits).
double programSeconds()
{
    static std::clock_t last = std::clock();
    const std::clock_t now = std::clock();
    const double s = double(now - last) / CLOCKS_PER_SEC;
    last = now;
    return s;
}

void detail(const char* what, double ms, qint64 rows, const Gaps& g)
{
    std::printf("  %s: %.0f rows/s, %d progress calls, longest gap before %s, program %.1f s\n", what,
                rows / (ms / 1000.0), g.calls, qPrintable(g.where), programSeconds());
}

// --- floors on the embedded database ---------------------------------------

sqlite3* openFile(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    return db;
}

// Every page of `from` into `to` in one step, as the shell's .backup and
// .restore do.
void copyWhole(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
}

double sqliteBackupFloor(const QString& database, const QString& file)
{
    QFile::remove(file);
    QElapsedTimer t;
    t.start();
    sqlite3* from = openFile(database);
    sqlite3* to = openFile(file);
    copyWhole(to, from);
    sqlite3_close(to);
    sqlite3_close(from);
    return bench::ms(t);
}

// The file checked and copied whole over the database; with `check` false,
// only copied (to fill the database again between rounds).
double sqliteRestoreFloor(const QString& database, const QString& file, bool check = true)
{
    QElapsedTimer t;
    t.start();
    sqlite3* from = openFile(file);
    if (check)
        sqlite3_exec(from, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    sqlite3* to = openFile(database);
    copyWhole(to, from);
    sqlite3_exec(to, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(to);
    sqlite3_close(from);
    return bench::ms(t);
}

// One DELETE per table in one transaction, on a copy of the full database.
double sqliteClearFloor(const QString& copy)
{
    sqlite3* db = openFile(copy);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    QByteArray sql = "BEGIN;";
    for (const QString& table : app::clearedTables())
        sql += "DELETE FROM " + table.toUtf8() + ";";
    sql += "COMMIT;";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    const double ms = bench::ms(t);
    sqlite3_close(db);
    return ms;
}

// --- floors on a server ------------------------------------------------------

// The server's tools of the newest version installed, or from the PATH.
QString serverTool(const QString& name)
{
    QStringList dirs = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(dirs.begin(), dirs.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& d : dirs) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(d, name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return name;
}

// Runs a tool of the server on the benchmark's server; the milliseconds it
// took, or the floor's absence when it failed.
double timedTool(const QString& name, QStringList args)
{
    const data::ConnectionSpec& s = bench::target();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!s.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
    p.setProcessEnvironment(env);
    args << QStringLiteral("-h") << s.host << QStringLiteral("-U") << s.user;
    if (s.port > 0)
        args << QStringLiteral("-p") << QString::number(s.port);
    QElapsedTimer t;
    t.start();
    p.start(serverTool(name), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("  %s failed: %s\n", qPrintable(name), p.readAllStandardError().constData());
        return bench::kNoFloor;
    }
    return bench::ms(t);
}

std::unique_ptr<data::Connection> serverDatabase(const QString& name)
{
    data::ConnectionSpec s = bench::target();
    s.database = name;
    return data::Connection::open(s);
}

void dropServerDatabase(const QString& name)
{
    serverDatabase(QStringLiteral("postgres"))->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
}

double serverClearFloor(const QString& database)
{
    auto c = serverDatabase(database);
    QElapsedTimer t;
    t.start();
    data::Transaction tx(*c);
    for (const QString& sql : c->dialect().emptyTablesSql(app::clearedTables()))
        c->exec(sql);
    tx.commit();
    return bench::ms(t);
}

// A dump: a file, or a directory of pg_dump's directory format.
void removeDump(const QString& path)
{
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto c = bench::newDatabase(kName);
    const bool server = c->backend() == data::Backend::PostgreSQL;
    bench::Size size;
    size.owners = 36000;  // every tenth room stands vacant
    QElapsedTimer t;
    t.start();
    bench::fill(*c, size);
    bench::assignFees(*c, 5);
    for (int y = 2023; y <= 2024; ++y)
        for (int m = 1; m <= 12; ++m)
            bench::fillFeeMonth(*c, QStringLiteral("%1%2").arg(y).arg(m, 2, 10, QLatin1Char('0')), true);
    bench::analyze(*c);
    // As a database in use stands, after the server's own upkeep: the first
    // reading of rows just written marks them on the server, and would
    // otherwise fall to whichever of the backup and its floor reads first.
    if (server)
        c->exec(QStringLiteral("VACUUM"));
    const qint64 feeRows = c->scalar(QStringLiteral("SELECT count(*) FROM Fee")).toLongLong();
    qint64 allRows = 0;
    for (const data::TableDef& td : data::systemTables())
        if (!td.isView)
            allRows += c->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(td.name))).toLongLong();
    std::printf("backend: %s; %d rooms, Fee %lld rows, all tables %lld rows; database %.0f MB (loaded in %.0f s)\n",
                bench::backendName(c->backend()), size.rooms, feeRows, allRows, megabytes(databaseBytes(*c)),
                t.elapsed() / 1000.0);
    const QString sizeText = QStringLiteral("Fee %1 rows").arg(bench::count(feeRows));

    const QString file = QDir::temp().filePath(kName + QStringLiteral("-copy.db"));
    const QString floorFile = QDir::temp().filePath(kName + (server ? QStringLiteral("-floor.dump")
                                                                     : QStringLiteral("-floor.db")));
    // pg_dump's and pg_restore's four jobs, on a dump in the directory format.
    const QString floorDir = QDir::temp().filePath(kName + QStringLiteral("-floor.dir"));
    const QString kFloorNameJobs = kFloorName + QStringLiteral("_j4");
    const QString database = c->target().database;  // the embedded database's file
    QFile::remove(file);

    // Rounds of the program's work and the floors' in turn, each round on the
    // full database: back up, restore over a database changed since, clear.
    const int kRounds = 3;
    bench::Runs backupMs, backupFloor, backupJobs, backupGap, restoreMs, checkMs, restoreFloor, restoreJobs, restoreGap,
        clearMs, clearFloor, clearGap;
    bool everyRowBack = true;
    for (int round = 1; round <= kRounds; ++round) {
        std::printf("round %d\n", round);

        // Backup.
        Gaps backup;
        programSeconds();
        t.start();
        app::writeBackup(*c, file, backup.progress());
        backup.finish();
        backupMs.add(bench::ms(t));
        backupGap.add(backup.longest);
        detail("backup", backupMs.last(), allRows, backup);
        std::printf("  backup file %.0f MB\n", megabytes(QFileInfo(file).size()));
        removeDump(floorFile);
        removeDump(floorDir);
        if (server) {
            backupFloor.add(timedTool(QStringLiteral("pg_dump"),
                                      {QStringLiteral("-Fc"), QStringLiteral("-f"), floorFile, kName}));
            backupJobs.add(timedTool(QStringLiteral("pg_dump"), {QStringLiteral("-Fd"), QStringLiteral("-j4"),
                                                                 QStringLiteral("-f"), floorDir, kName}));
        } else {
            backupFloor.add(sqliteBackupFloor(database, floorFile));
        }

        // Restore, over a database that changed since the backup.
        c->exec(QStringLiteral("DELETE FROM Fee WHERE inDate >= '202401'"));
        Gaps restore;
        programSeconds();
        t.start();
        app::checkBackupFile(file, restore.progress());
        checkMs.add(bench::ms(t));
        app::restoreDatabase(*c, file, restore.progress());
        restore.finish();
        restoreMs.add(bench::ms(t));
        restoreGap.add(restore.longest);
        detail("restore", restoreMs.last(), allRows, restore);
        std::printf("  of which the check of the file %.2f s\n", checkMs.last() / 1000.0);
        const qint64 back = c->scalar(QStringLiteral("SELECT count(*) FROM Fee")).toLongLong();
        everyRowBack = everyRowBack && back == feeRows;
        if (server) {
            for (const QString& name : {kFloorName, kFloorNameJobs}) {
                dropServerDatabase(name);
                serverDatabase(QStringLiteral("postgres"))->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
            }
            restoreFloor.add(timedTool(QStringLiteral("pg_restore"), {QStringLiteral("--single-transaction"),
                                                                      QStringLiteral("-d"), kFloorName, floorFile}));
            restoreJobs.add(backupJobs.last() > 0
                                ? timedTool(QStringLiteral("pg_restore"),
                                            {QStringLiteral("-j4"), QStringLiteral("-d"), kFloorNameJobs, floorDir})
                                : bench::kNoFloor);
        } else {
            restoreFloor.add(sqliteRestoreFloor(database, file));
        }

        // Clearing, and the database filled again from the backup for the
        // next round (not timed).
        Gaps clear;
        programSeconds();
        t.start();
        app::clearAllData(*c, clear.progress());
        clear.finish();
        clearMs.add(bench::ms(t));
        clearGap.add(clear.longest);
        detail("clear", clearMs.last(), allRows, clear);
        if (server) {
            clearFloor.add(restoreFloor.last() > 0 ? serverClearFloor(kFloorName) : bench::kNoFloor);
            if (round < kRounds) {
                app::restoreDatabase(*c, file);
                c->exec(QStringLiteral("VACUUM"));  // as after the loading above
            }
        } else {
            if (round < kRounds)
                sqliteRestoreFloor(database, file, false);
            clearFloor.add(sqliteClearFloor(floorFile));
        }
    }

    const auto goal = [&](double serverMs, double embeddedMs, bool againstFloor) {
        bench::Goal g = bench::Goal::under(server ? serverMs : embeddedMs);
        if (server && againstFloor)
            g.ratio = 2;  // not met when the floor could not be measured
        return g;
    };
    const QString median = QStringLiteral(", median of %1").arg(kRounds);
    const QString worst = QStringLiteral(", worst of %1").arg(kRounds);
    std::printf("\n");
    bench::check(QStringLiteral("restore: every Fee row back"), everyRowBack);
    bench::report(QStringLiteral("backup") + median, sizeText, backupMs.median(), backupFloor.median(),
                  goal(60000, 5000, true));
    if (server)
        bench::report(QStringLiteral("backup, against pg_dump -j4") + median, sizeText, backupMs.median(),
                      backupJobs.median(), bench::Goal::none());
    bench::report(QStringLiteral("backup: longest unpainted") + worst, sizeText, backupGap.worst(),
                  bench::Goal::under(kUnpaintedMs));
    bench::report(QStringLiteral("restore (check + copy)") + median, sizeText, restoreMs.median(),
                  restoreFloor.median(), goal(120000, 15000, true));
    if (server)
        bench::report(QStringLiteral("restore, against pg_restore -j4") + median, sizeText, restoreMs.median(),
                      restoreJobs.median(), bench::Goal::none());
    bench::report(QStringLiteral("restore: of which the check of the file") + median, sizeText, checkMs.median(),
                  bench::Goal::none());
    bench::report(QStringLiteral("restore: longest unpainted") + worst, sizeText, restoreGap.worst(),
                  bench::Goal::under(kUnpaintedMs));
    bench::report(QStringLiteral("clear") + median, sizeText, clearMs.median(), clearFloor.median(),
                  goal(2000, 5000, false));
    bench::report(QStringLiteral("clear: longest unpainted") + worst, sizeText, clearGap.worst(),
                  bench::Goal::under(kUnpaintedMs));

    c.reset();
    if (qEnvironmentVariableIsSet("WYGL_BENCH_KEEP"))
        return bench::exitStatus();
    QFile::remove(file);
    removeDump(floorFile);
    removeDump(floorDir);
    if (server) {
        dropServerDatabase(kFloorName);
        dropServerDatabase(kFloorNameJobs);
        dropServerDatabase(kName);
    } else {
        for (const char* s : {"", "-wal", "-shm"})
            QFile::remove(database + QLatin1String(s));
        for (const char* s : {"-wal", "-shm"})
            QFile::remove(floorFile + QLatin1String(s));
    }
    return bench::exitStatus();
}
