/*
 * Makes test databases, either as temporary SQLite files or as one per-process PostgreSQL
 * database, depending on whether WYGL_TEST_CONN mentions postgres. emptyDatabase records each new
 * target in g_last, which lastSpec and writeConnFile read back, and freshDatabase adds the schema
 * and standard lists on top. On the server the database is created once and named after the
 * process ID. Each later empty database only recreates the public schema, and dropServerDatabase
 * removes the whole database at the end. Further helpers rebuild tables with numeric phone columns
 * and install triggers that make chosen statements fail.
 */
#include "support/TestDb.h"

#include "platform/data/Error.h"
#include "platform/data/SchemaScript.h"
#include "session/DatabaseSetup.h"
#include "session/StandardLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {

namespace {

data::ConnectionSpec g_last;

QTemporaryDir& tempDir()
{
    // The folder is static, so every SQLite file of the process lands in one folder, which is
    // removed with it at exit.
    static QTemporaryDir dir;
    return dir;
}

data::ConnectionSpec serverAdminSpec()
{
    return data::parseConnectionLine(qEnvironmentVariable("WYGL_TEST_CONN"), QDir::currentPath());
}

// The per-process database on the server, created once.
data::ConnectionSpec g_server;
bool g_serverMade = false;

data::ConnectionSpec serverTestSpec()
{
    data::ConnectionSpec& target = g_server;
    bool& made = g_serverMade;
    if (!made) {
        const data::ConnectionSpec admin = serverAdminSpec();
        target = admin;
        // The process ID keeps test processes that run at once apart; for example, PID 4242 gives
        // wygl_t4242.
        target.database = QStringLiteral("wygl_t%1").arg(QCoreApplication::applicationPid());
        auto c = data::Connection::open(admin);
        // Dropping first clears a database left by an earlier process that had the same PID.
        c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(target.database));
        c->exec(QStringLiteral("CREATE DATABASE %1").arg(target.database));
        made = true;
    }
    return target;
}

}  // namespace

void dropServerDatabase()
{
    if (!g_serverMade)
        return;
    // Connections the tests left open (the data module's) go with it.
    auto c = data::Connection::open(serverAdminSpec());
    // WITH (FORCE) lets the drop go through even though the data module's connection may still be
    // open.
    c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(g_server.database));
    g_serverMade = false;
}

bool onPostgres()
{
    return qEnvironmentVariable("WYGL_TEST_CONN").contains(QStringLiteral("postgres"), Qt::CaseInsensitive);
}

QString backendName()
{
    return onPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

std::unique_ptr<data::Connection> emptyDatabase()
{
    static int counter = 0;
    if (onPostgres()) {
        g_last = serverTestSpec();
        auto c = data::Connection::open(g_last);
        // Dropping and recreating the public schema empties the per-process database without
        // dropping the database itself.
        c->exec(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE"));
        c->exec(QStringLiteral("CREATE SCHEMA public"));
        return c;
    }
    g_last = data::ConnectionSpec();
    g_last.backend = data::Backend::SQLite;
    // The counter names the files t1.db, t2.db and so on, so each call gets a new file; any old
    // file of that name is removed first.
    g_last.database = tempDir().filePath(QStringLiteral("t%1.db").arg(++counter));
    QFile::remove(g_last.database);
    return data::Connection::openForSetup(g_last);
}

std::unique_ptr<data::Connection> freshDatabase()
{
    auto c = emptyDatabase();
    session::createSchema(*c);
    session::fillStandardLists(*c);
    return c;
}

void makeTelephonesNumbers(data::Connection& c)
{
    static const QRegularExpression phone(QStringLiteral("\\bphone varchar\\(20\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const char* table : {"Owner", "Member", "CarMessage"}) {
        c.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        // Each table is dropped, losing its rows, and recreated from its schema definition with
        // "phone varchar(20)" swapped for "Phone numeric(18,0)". The \b keeps a column such as
        // "telephone varchar(20)" from matching.
        c.exec(data::createTableSql(c.backend(), *data::findTable(QLatin1String(table)))
                   .replace(phone, QStringLiteral("Phone numeric(18,0)")));
    }
}

const data::ConnectionSpec& lastSpec()
{
    return g_last;
}

QString writeConnFile(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("conn.udl"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw data::Error(QStringLiteral("cannot write ") + path);
    f.write(data::connectionFileText(g_last).toUtf8());
    return path;
}

void failWhen(data::Connection& c, const QString& table, const QString& event, const QString& condition)
{
    static int n = 0;
    // Every trigger, and on PostgreSQL its function, gets a new name (test_fail_1, test_fail_2,
    // …), so several failures can be installed on one database.
    const QString name = QString("test_fail_%1").arg(++n);
    if (onPostgres()) {
        c.exec(QString("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'injected failure'; END $$ "
                       "LANGUAGE plpgsql").arg(name));
        c.exec(QString("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1()")
                   .arg(name, event, table, condition));
    } else {
        // SQLite needs no function: RAISE(ABORT) in the trigger body aborts the statement.
        c.exec(QString("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                   .arg(name, event, table, condition));
    }
}

}  // namespace testsupport
