/*
 * Opens and owns one Qt database connection to SQLite or PostgreSQL, runs statements on it, and
 * nests transactions through numbered save points. exec(), execCached() and scalar() all end in
 * run(), which sends a server write or lock through runBeside() and calls lockWaitEnded() once the
 * statement returns. countWrite() scans UPDATE and DELETE text to advance a per-table write
 * serial, which datasets read through lastWriteTo(). Datasets that write inside a transaction
 * register with noteWrite(), and rollback() reloads them.
 */
#include "platform/data/Connection.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/LockWait.h"
#include "platform/data/WorkBeside.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <iostream>

namespace data {

namespace {
QString nextConnectionName()
{
    // The atomic counter gives each connection a distinct name in Qt's registry, so opening one
    // connection never replaces another registered under the same name.
    static QAtomicInt counter;
    return QStringLiteral("wygl-%1").arg(counter.fetchAndAddRelaxed(1));
}
// On a server only a statement that writes or locks rows can wait for
// another workstation: a read sees the rows as last committed.
bool mayWaitOnServer(const QString& sql)
{
    // Example: "  select * from t for update" is trimmed, matches no leading word, and returns
    // true through the FOR UPDATE search; a plain SELECT returns false.
    const QStringView s = QStringView(sql).trimmed();
    for (const QStringView word : {u"UPDATE", u"INSERT", u"DELETE", u"LOCK"})
        if (s.startsWith(word, Qt::CaseInsensitive))
            return true;
    return s.contains(u"FOR UPDATE", Qt::CaseInsensitive);
}
}  // namespace

void throwQueryError(const QSqlQuery& q, const QString& context)
{
    const QSqlError e = q.lastError();
    // The backend is taken from the query's driver, not from a Connection, so the function also
    // works for a query on any QSqlDatabase. The context only goes to the log, never into the
    // thrown cause.
    const bool server = q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    logDatabaseError(e.nativeErrorCode(), context, q.lastQuery());
    throw Error(databaseErrorCause(server ? Backend::PostgreSQL : Backend::SQLite, e.nativeErrorCode(),
                                   e.databaseText()));
}

Connection::Connection(const ConnectionSpec& target, QSqlDatabase db)
    : m_spec(target), m_db(db), m_dialect(Dialect::create(target.backend))
{
}

Connection::~Connection()
{
    // The name is read before m_db is reset, because removeDatabase() needs it after the handle is
    // gone.
    const QString name = m_db.connectionName();
    // Cached prepared queries are dropped first, and m_db is reset before removeDatabase(), so no
    // query or handle still refers to the connection when Qt removes it. An open transaction is
    // rolled back before closing.
    m_prepared.clear();
    if (m_db.isOpen()) {
        if (m_depth > 0)
            m_db.rollback();
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<Connection> Connection::open(const ConnectionSpec& target)
{
    return openImpl(target, false);
}

std::unique_ptr<Connection> Connection::openForSetup(const ConnectionSpec& target)
{
    return openImpl(target, true);
}

std::unique_ptr<Connection> Connection::openSqliteReadOnly(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("找不到文件 %1。").arg(path));
    ConnectionSpec target;
    target.backend = Backend::SQLite;
    target.database = path;
    const QString name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs));
    if (!db.open()) {
        const QString why = db.lastError().text().trimmed();
        // The local handle is released before removeDatabase() so the failed registration does not
        // stay behind; openImpl() does the same.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw Error(QStringLiteral("无法打开文件 %1：%2").arg(path, why));
    }
    return std::unique_ptr<Connection>(new Connection(target, db));
}

std::unique_ptr<Connection> Connection::openFile(const QString& udlPath)
{
    return open(readConnectionFile(udlPath));
}

std::unique_ptr<Connection> Connection::openImpl(const ConnectionSpec& target, bool create)
{
    const QString driver = target.backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw Error(QStringLiteral("缺少数据库驱动 %1。").arg(driver));
    // Outside set-up a missing SQLite file is refused here, because opening a missing file would
    // create an empty database.
    if (target.backend == Backend::SQLite && !create && !QFileInfo::exists(target.database))
        throw Error(QStringLiteral("找不到数据库文件 %1。").arg(target.database));

    const QString name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(target.database);
    if (target.backend == Backend::PostgreSQL) {
        db.setHostName(target.host);
        db.setPort(target.port);
        db.setUserName(target.user);
        db.setPassword(target.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs));
    }
    if (!db.open()) {
        const QString why = db.lastError().text().trimmed();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        // The driver's own words are for whoever looks after the system.
        std::cerr << "wygl: cannot connect: " << QString(why).replace(u'\n', u' ').toStdString() << std::endl;
        throw Error(connectionFailureCause(target, why));
    }
    std::unique_ptr<Connection> c(new Connection(target, db));
    if (target.backend == Backend::SQLite) {
        c->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The journal mode is written into the file: only a new database or
        // the system's own is switched. Another program's file is refused
        // later, as it was found.
        if (c->isNewOrSystemDatabase())
            c->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    } else {
        c->exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    // Sets the lock wait on the open connection with a statement, so m_lockWaitMs and the database
    // agree from the start.
    c->setLockWaitMs(kLockWaitMs);
    return c;
}

QSqlQuery Connection::newQuery() const
{
    QSqlQuery q(m_db);
    // HighPrecision keeps numeric columns as text so decimals are not rounded through double.
    // Forward-only queries do not keep rows already read.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.setForwardOnly(true);
    return q;
}

quint64 Connection::lastWriteTo(const QString& table, qint64 rid) const
{
    // Table keys are lower case everywhere. Example: noteWriteTo("Meter") takes serial 5 and then
    // noteRowWrite("meter", 7) takes 6, so lastWriteTo("METER", 7) is 6 while row 8 gives 5. A
    // table never written gives 0.
    const QString t = table.toLower();
    const auto rows = m_rowWrites.constFind(t);
    return std::max(m_tableWrites.value(t), rows == m_rowWrites.cend() ? 0 : rows->value(rid));
}

void Connection::noteWriteTo(const QString& table)
{
    m_tableWrites[table.toLower()] = ++m_serial;
}

quint64 Connection::noteRowWrite(const QString& table, qint64 rid)
{
    // Table-wide and row writes share one counter, so any two writes can be ordered by their
    // serials.
    m_rowWrites[table.toLower()][rid] = ++m_serial;
    return m_serial;
}

void Connection::countWrite(const QString& sql)
{
    // "UPDATE t ..." and "DELETE FROM t ...": the table is the word after.
    QStringView s = QStringView(sql).trimmed();
    int at;
    if (s.startsWith(u"UPDATE ", Qt::CaseInsensitive))
        at = 7;
    else if (s.startsWith(u"DELETE ", Qt::CaseInsensitive)) {
        // Example: "DELETE   FROM  readings WHERE ..." skips the spaces after DELETE, requires
        // FROM, skips more spaces and notes "readings". A name starting with a quote ends the word
        // at once, so nothing is noted. INSERT is never counted.
        at = 7;
        while (at < s.size() && s[at].isSpace())
            ++at;
        if (!s.mid(at).startsWith(u"FROM ", Qt::CaseInsensitive))
            return;
        at += 5;
    } else
        return;
    while (at < s.size() && s[at].isSpace())
        ++at;
    int end = at;
    while (end < s.size() && (s[end].isLetterOrNumber() || s[end] == u'_'))
        ++end;
    if (end > at)
        noteWriteTo(s.mid(at, end - at).toString());
}

bool Connection::run(QSqlQuery& q, const QString& sql)
{
    bool ok = false;
    // An empty sql means the statement already prepared in q runs; otherwise sql runs directly
    // without preparing.
    const auto exec = [&] { ok = sql.isEmpty() ? q.exec() : q.exec(sql); };
    // The server's driver waits for the answer inside its call: the wait is
    // spent beside this thread. The embedded database's is spent in the
    // busy handler the engine put on the connection.
    if (m_spec.backend == Backend::PostgreSQL && mayWaitOnServer(sql.isEmpty() ? q.lastQuery() : sql)
        && waitsAreShownHere())
        runBeside(exec, &lockWaitGoesOn);
    else
        exec();
    // Called on both paths, after the statement has returned, whether or not the wait was spent
    // beside this thread.
    lockWaitEnded();
    return ok;
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& params)
{
    // The write is counted before the statement runs, so a statement that fails still advances the
    // serial. At worst this causes one more read of a row.
    countWrite(sql);
    QSqlQuery q = newQuery();
    if (params.isEmpty()) {
        if (!run(q, sql))
            throwQueryError(q);
        return q;
    }
    if (!q.prepare(sql))
        throwQueryError(q);
    // Parameters bind by position, matching the '?' order in the text. Without parameters nothing
    // is prepared, and run() inspects sql itself.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!run(q))
        throwQueryError(q);
    return q;
}

QSqlQuery& Connection::execCached(const QString& sql, const QVariantList& params, bool counted)
{
    if (counted)
        countWrite(sql);
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        // Once more than 200 statements are cached the whole cache is emptied. A reference
        // returned by an earlier call may then refer to a destroyed query, which is why callers
        // read the result at once.
        if (m_prepared.size() > 200)
            m_prepared.clear();
        auto q = std::make_shared<QSqlQuery>(newQuery());
        if (!q->prepare(sql))
            throwQueryError(*q);
        it = m_prepared.insert(sql, q);
    }
    QSqlQuery& q = *it.value();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    // run() gets no text, so mayWaitOnServer() judges the cached statement by its lastQuery().
    if (!run(q))
        throwQueryError(q);
    return q;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    if (!q.next())
        return QVariant();
    return q.value(0);
}

QStringList Connection::tableNames() const
{
    // Views are included, so hasTable() and isNewOrSystemDatabase() treat a view like a table.
    return m_db.tables(QSql::Tables) + m_db.tables(QSql::Views);
}

bool Connection::isNewOrSystemDatabase() const
{
    QStringList own;
    // SQLite's internal sqlite_ tables are ignored. Example: a file with only sqlite_sequence
    // counts as new; a file with every system table plus extra ones of its own still passes; a
    // file missing one system table fails.
    for (const QString& t : tableNames())
        if (!t.startsWith(QLatin1String("sqlite_")))
            own << t;
    if (own.isEmpty())
        return true;
    for (const TableDef& t : systemTables())
        if (!own.contains(QLatin1String(t.name), Qt::CaseInsensitive))
            return false;
    return true;
}

bool Connection::hasTable(const QString& name) const
{
    for (const QString& t : tableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Connection::setLockWaitMs(int ms)
{
    // A wait of zero or less is raised to 1 ms.
    m_lockWaitMs = std::max(1, ms);
    exec(backend() == Backend::SQLite ? QStringLiteral("PRAGMA busy_timeout = %1").arg(m_lockWaitMs)
                                      : QStringLiteral("SET lock_timeout = %1").arg(m_lockWaitMs));
    // The busy timeout just set replaced the engine's watch of the wait.
    if (const LockWatch watch = lockWatch())
        watch(*this);
}

void Connection::begin()
{
    // Example: the first begin() sends BEGIN (depth 1); the next sends SAVEPOINT sp1 (depth 2).
    // Each inner level's save point is named after the depth it started from.
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Connection::commit(const std::function<void(const QString& sql)>& run)
{
    if (m_depth == 0)
        throw Error(QStringLiteral("没有进行中的事务。"));
    // At depth 2 this releases sp1, the save point begin() set at depth 1.
    const QString sql = m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth - 1);
    if (run)
        run(sql);
    else
        exec(sql);
    // The depth changes only after the statement succeeded. If it throws, the level stays open, so
    // a Transaction guard still rolls it back.
    if (m_depth == 1) {
        m_depth = 0;
        m_touched.clear();
    } else {
        --m_depth;
    }
}

void Connection::rollback()
{
    if (m_depth == 0)
        return;
    if (m_depth == 1) {
        m_depth = 0;
        QSqlQuery q = newQuery();
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        // The depth drops first so it names the save point to return to. Example: at depth 2 it
        // becomes 1, rolls back to sp1, and releases sp1.
        --m_depth;
        QSqlQuery q = newQuery();
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
        q.exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
    }
    // Re-read what was written inside; the list stays until the outermost end,
    // since the outer work may still be rolled back too.
    auto touched = m_touched;
    if (m_depth == 0)
        m_touched.clear();
    for (auto& [who, reload] : touched)
        if (who)
            reload();
}

void Connection::noteWrite(QObject* who, std::function<void()> reload)
{
    if (m_depth == 0)
        return;
    // Outside a transaction writes cannot be undone, so nothing is registered. Each object is
    // registered once, keeping its first reload.
    for (auto& t : m_touched)
        if (t.first == who)
            return;
    m_touched.emplace_back(who, std::move(reload));
}

Transaction::~Transaction()
{
    // m_done is set only after Connection::commit() returns, so a commit that throws is still
    // rolled back here.
    if (!m_done)
        m_conn.rollback();
}

void Transaction::commit(const std::function<void(const QString& sql)>& run)
{
    m_conn.commit(run);
    m_done = true;
}

}  // namespace data
