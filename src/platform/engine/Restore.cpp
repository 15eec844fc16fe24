// A backup's data put in place of the data of the database the program works
// on (see Engine.h): every table of the schema is emptied and refilled from
// the file, rows keeping their identities and order, in one transaction.
// Afterwards every identity continues after the largest one restored (the
// next receipt number follows the restored receipts).
//
// The schema of the database in use stays as it is (indexes, view, triggers):
// a file with exactly that schema is put in place page by page, any other
// has only its rows copied, so a backup taken before a schema addition
// restores.

#include "platform/engine/Engine.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaCatalog.h"
#include "platform/engine/DirectStatement.h"
#include "platform/engine/IndexesAside.h"
#include "platform/engine/PageCopy.h"
#include "platform/engine/ProgressTick.h"
#include "platform/engine/ServerCopy.h"
#include "platform/engine/StatementTicker.h"

#include <QDebug>
#include <QSet>
#include <QSqlQuery>

namespace engine {

namespace {

// Rows copied between two progress calls.
constexpr int kProgressRows = 5000;

const QLatin1String kAlias("bak");

QStringList storedTables()
{
    QStringList out;
    for (const data::TableDef& t : data::systemTables())
        if (!t.isView)
            out << QLatin1String(t.name);
    return out;
}

// The row identity first, then the columns of the schema.
QStringList columnsOf(const data::TableDef& t)
{
    QStringList out{QLatin1String(data::kRowIdColumn)};
    for (const data::ColumnDef& c : t.columns)
        out << QLatin1String(c.name);
    return out;
}

void beginReplacing(data::Connection& c, StatementTicker& ticker, const std::function<void()>& beforeEmptying)
{
    if (beforeEmptying)
        beforeEmptying();
    for (const QString& sql : c.dialect().emptyTablesSql(storedTables()))
        ticker.run(sql);
}

bool sameLayout(const QList<data::ColumnInfo>& a, const QList<data::ColumnInfo>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name.compare(b[i].name, Qt::CaseInsensitive) != 0 || a[i].type != b[i].type
            || a[i].width != b[i].width || a[i].precision != b[i].precision || a[i].scale != b[i].scale)
            return false;
    return true;
}

bool sameIndexes(const QList<data::IndexDef>& a, const QList<data::IndexDef>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name.compare(b[i].name, Qt::CaseInsensitive) != 0 || a[i].createSql != b[i].createSql)
            return false;
    return true;
}

// The tables the file lays out exactly as the database in use, columns and
// indexes: the database copies their rows and index entries whole, as
// stored, much faster than it would insert them one by one.
QSet<QString> tablesLaidOutAlike(data::Connection& c, const QString& file)
{
    QSet<QString> out;
    auto source = data::Connection::openSqliteReadOnly(file);
    const data::Dialect& d = c.dialect();
    for (const data::TableDef& t : data::systemTables()) {
        const QString table = QLatin1String(t.name);
        if (!t.isView && sameLayout(d.columns(c, table), d.columns(*source, table))
            && sameIndexes(d.secondaryIndexes(c, table), d.secondaryIndexes(*source, table)))
            out << table;
    }
    return out;
}

// Everything the database says it holds besides its rows: every table,
// index, view and trigger as written, and the settings of the file.
QStringList schemaOf(data::Connection& c)
{
    QStringList out;
    for (const char* setting : {"page_size", "encoding", "user_version", "application_id"})
        out << c.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(setting))).toString();
    QSqlQuery q = c.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        for (int i = 0; i < 4; ++i)
            out << q.value(i).toString();
    return out;
}

// A file with exactly the schema of the database in use can be put in its
// place page by page: the same tables, indexes, view and triggers, and rows
// whose identities continue as they would after a copy row by row.
bool copiesWhole(data::Connection& c, const QString& file)
{
    auto source = data::Connection::openSqliteReadOnly(file);
    return schemaOf(c) == schemaOf(*source) && canCopyPages(c);
}

// A decimal the embedded database would keep only rounded (more than 15
// significant digits, as a server stores them) is held in a backup as its
// text, in bytes no column converts: restored here it would not be the
// value backed up, so the whole restore is refused, naming the first one.
void refuseValuesKeptOnlyRounded(data::Connection& c)
{
    for (const data::TableDef& t : data::systemTables()) {
        if (t.isView)
            continue;
        std::vector<const data::ColumnDef*> decimals;
        QStringList names, tests;
        for (const data::ColumnDef& col : t.columns)
            if (col.type == data::ColType::Decimal) {
                decimals.push_back(&col);
                names << QLatin1String(col.name);
                tests << QStringLiteral("typeof(%1) = 'blob'").arg(QLatin1String(col.name));
            }
        if (decimals.empty())
            continue;
        QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4 LIMIT 1")
                                 .arg(names.join(QStringLiteral(", ")), kAlias, QLatin1String(t.name),
                                      tests.join(QStringLiteral(" OR "))));
        if (!q.next())
            continue;
        for (size_t i = 0; i < decimals.size(); ++i) {
            const QVariant v = q.value(int(i));
            if (v.typeId() != QMetaType::QByteArray)
                continue;
            qInfo().noquote() << QStringLiteral("wygl: restore refused: %1.%2 holds %3")
                                     .arg(QLatin1String(t.name), names[qsizetype(i)], QString::fromUtf8(v.toByteArray()));
            const QString field = decimals[i]->label ? QStringLiteral("“%1”").arg(QString::fromUtf8(decimals[i]->label))
                                                     : QStringLiteral("一个数值");
            throw data::Error(QStringLiteral("备份文件中%1的数值 %2 超过了本数据库能准确保存的 15 位有效数字，"
                                             "恢复到本数据库会改变它，因此没有恢复。")
                                  .arg(field, QString::fromUtf8(v.toByteArray())));
        }
    }
}

// The file is attached to the connection and copied table to table inside
// the database itself.
void restoreByAttaching(data::Connection& c, const QString& file, const QString& attachSql,
                        const std::function<void()>& beforeEmptying, const Progress& progress)
{
    const QSet<QString> whole = tablesLaidOutAlike(c, file);
    c.exec(attachSql, {file});
    try {
        refuseValuesKeptOnlyRounded(c);
        QString table;
        const auto tick = [&] {
            if (progress)
                progress(table);
        };
        StatementTicker ticker(c, tick);
        data::Transaction tx(c);
        beginReplacing(c, ticker, beforeEmptying);
        for (const data::TableDef& t : data::systemTables()) {
            if (t.isView)
                continue;
            table = QLatin1String(t.name);
            if (whole.contains(table)) {
                c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2.%1").arg(table, kAlias));
            } else {
                const QString cols = columnsOf(t).join(QStringLiteral(", "));
                loadWithIndexesAside(
                    c, table,
                    [&] {
                        c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1 ORDER BY %4")
                                   .arg(table, cols, kAlias, QLatin1String(data::kRowIdColumn)));
                    },
                    ticker);
            }
            tick();
        }
        ticker.commit(tx);
        table.clear();
        ticker.settle();
    } catch (...) {
        // Detached only after the transaction has ended: the database keeps
        // the file open while a transaction has read it.
        try {
            c.exec(c.dialect().detachFileSql(kAlias));
        } catch (const data::Error&) {
        }
        throw;
    }
    // The data are restored: a file left attached goes with the connection.
    try {
        c.exec(c.dialect().detachFileSql(kAlias));
    } catch (const data::Error& e) {
        qWarning().noquote() << QStringLiteral("wygl: backup file left attached: %1").arg(e.message());
    }
}

// The rows of one table, read from the file, streamed to the server.
void copyTableIn(DirectStatement& read, CopyIn& write, int columns, const QString& table,
                 const Progress& progress)
{
    int held = 0;
    while (read.step()) {
        for (int i = 0; i < columns; ++i) {
            if (read.isNull(i)) {
                write.addNull();
            } else {
                int bytes = 0;
                const char* text = read.utf8(i, &bytes);
                write.addUtf8(text, bytes);
            }
        }
        write.endRow();
        if (++held == kProgressRows) {
            held = 0;
            if (progress)
                progress(table);
        }
    }
    write.finish();
    if (progress)
        progress(table);
}

// The rows are read from the file and sent to the server with its bulk copy.
void restoreThroughProgram(data::Connection& c, const QString& file, const std::function<void()>& beforeEmptying,
                           const Progress& progress)
{
    auto source = data::Connection::openSqliteReadOnly(file);
    QString table;
    StatementTicker ticker(c, [&] {
        if (progress)
            progress(table);
    });
    data::Transaction tx(c);
    beginReplacing(c, ticker, beforeEmptying);
    for (const data::TableDef& t : data::systemTables()) {
        if (t.isView)
            continue;
        table = QLatin1String(t.name);
        const QStringList cols = columnsOf(t);
        DirectStatement read(*source, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                .arg(cols.join(QStringLiteral(", ")), table,
                                                     QLatin1String(data::kRowIdColumn)));
        loadWithIndexesAside(
            c, table,
            [&] {
                CopyIn write(c, table, cols);
                copyTableIn(read, write, int(cols.size()), table, progress);
            },
            ticker);
        for (const data::ColumnDef& col : t.columns)
            if (col.identity)
                if (const QString sql = c.dialect().resetIdentitySql(table, QLatin1String(col.name)); !sql.isEmpty())
                    c.exec(sql);
        if (const QString sql = c.dialect().resetIdentitySql(table, QLatin1String(data::kRowIdColumn)); !sql.isEmpty())
            c.exec(sql);
    }
    ticker.commit(tx);
}

}  // namespace

void restore(data::Connection& c, const QString& file, const std::function<void()>& beforeEmptying,
             const Progress& progress)
{
    const QString attachSql = c.dialect().attachFileSql(kAlias);
    if (!attachSql.isEmpty() && copiesWhole(c, file))
        copyPagesFrom(c, file, tickOf(progress));
    else if (!attachSql.isEmpty())
        restoreByAttaching(c, file, attachSql, beforeEmptying, progress);
    else
        restoreThroughProgram(c, file, beforeEmptying, progress);
}

}  // namespace engine
