/*
 * Gives each database kind its own statement text and catalogue readings behind one interface.
 * Dialect::create picks the embedded or the server implementation by backend, and callers take the
 * strings it builds and run them on their own Connection. Only columns, secondaryIndexes and the
 * server's otherClientSessions run statements themselves, on the connection passed in. Declared
 * type names become column kinds through columnInfoFromTypeName and integerBytes. The server's
 * batch statements type each array parameter from the schema catalogue through serverArrayType.
 */
#include "platform/data/Dialect.h"

#include "platform/data/Connection.h"
#include "platform/data/Error.h"

#include <QDateTime>
#include <QRegularExpression>

namespace data {

int integerBytes(const QString& typeName)
{
    const QString t = typeName.trimmed().toLower();
    // Matched by prefix, so "int2" and "int8" are caught along with the spelled-out names, while
    // "integer", "int4" and any other name fall to 4.
    if (t.startsWith(u"smallint") || t.startsWith(u"int2"))
        return 2;
    if (t.startsWith(u"bigint") || t.startsWith(u"int8"))
        return 8;
    return 4;
}

ColumnInfo columnInfoFromTypeName(const QString& name, const QString& typeName)
{
    ColumnInfo c;
    c.name = name;
    const QString t = typeName.trimmed().toLower();
    // Captures up to two numbers in parentheses: "numeric(18, 2)" gives a = 18 and b = 2,
    // "varchar(20)" gives a = 20 and b = 0, and a type without parentheses gives 0 for both.
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = args.match(t);
    const int a = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int b = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    if (t.startsWith(u"varchar") || t.startsWith(u"character varying") || t.startsWith(u"char")
        || t.startsWith(u"nvarchar") || t.startsWith(u"nchar")) {
        c.type = ColType::String;
        // For a string the width is its character count, 0 when none is declared.
        c.width = a;
    } else if (t.startsWith(u"numeric") || t.startsWith(u"decimal")) {
        c.type = ColType::Decimal;
        c.precision = a;
        c.scale = b;
    } else if (t.contains(u"int")) {
        c.type = ColType::Integer;
        c.width = integerBytes(t);
    } else if (t.startsWith(u"datetime") || t.startsWith(u"timestamp") || t == u"date") {
        c.type = ColType::DateTime;
    } else if (t == u"text" || t.isEmpty()) {
        c.type = ColType::Memo;
    } else {
        c.type = ColType::Memo;
    }
    return c;
}

namespace {

// The server's array type for a column of the schema catalogue
// ("numeric[]", "text[]", ...); throws data::Error for an unknown column.
QString serverArrayType(const QString& table, const QString& column)
{
    // The row identity column is answered before the catalogue is searched, case-insensitively.
    if (column.compare(QLatin1String(kRowIdColumn), Qt::CaseInsensitive) == 0)
        return QStringLiteral("bigint[]");
    if (const TableDef* t = findTable(table))
        for (const ColumnDef& c : t->columns)
            if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
                switch (c.type) {
                case ColType::Decimal:
                    return QStringLiteral("numeric[]");
                case ColType::Integer:
                    return QStringLiteral("bigint[]");
                case ColType::DateTime:
                    return QStringLiteral("timestamp[]");
                case ColType::String:
                case ColType::Memo:
                    return QStringLiteral("text[]");
                }
            }
    // Also reached when findTable knows no such table, so the caller gets an error before any
    // statement is built.
    throw Error(QStringLiteral("表 %1 没有列 %2。").arg(table, column));
}


// The embedded database: statements for SQLite, which keeps date-times as text and lets only one
// writer hold the file at a time.
class SqliteDialect : public Dialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    QString serverNowSql() const override
    {
        // Yields local time as text in "yyyy-MM-dd HH:mm:ss", the same form dateTimeValue binds.
        return QStringLiteral("SELECT datetime('now','localtime')");
    }
    QStringList emptyTableSql(const QString& table) const override
    {
        // Without AUTOINCREMENT the row identity restarts once the table is empty.
        return {QStringLiteral("DELETE FROM %1").arg(table)};
    }
    QStringList emptyTablesSql(const QStringList& tables) const override
    {
        QStringList out;
        for (const QString& t : tables)
            out << emptyTableSql(t);
        return out;
    }
    QString attachFileSql(const QString& alias) const override
    {
        // The alias is spliced in unquoted, so it must be a plain identifier; only the file name
        // travels as a bound value.
        return QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias);
    }
    QString detachFileSql(const QString& alias) const override { return QStringLiteral("DETACH DATABASE %1").arg(alias); }
    QStringList scratchFileSql() const override
    {
        // A negative cache_size is in KiB, so -65536 asks for 64 MiB. journal_mode OFF keeps no
        // rollback journal, which suits a file that is discarded on failure. threads lets sorting
        // use up to 4 helper threads.
        return {QStringLiteral("PRAGMA journal_mode = OFF"), QStringLiteral("PRAGMA synchronous = OFF"),
                QStringLiteral("PRAGMA cache_size = -65536"), QStringLiteral("PRAGMA threads = 4")};
    }
    // DELETE mode deletes the journal at each commit, and leaving WAL mode folds the -wal file
    // back into the database.
    QStringList standaloneFileSql() const override { return {QStringLiteral("PRAGMA journal_mode = DELETE")}; }
    QStringList snapshotSql() const override { return {}; }
    // The stored text is already in the required form, so the column itself serves.
    QString dateTimeAsTextSql(const QString& column) const override { return column; }
    // Row identities continue from the largest one stored: nothing to reset.
    QString resetIdentitySql(const QString&, const QString&) const override { return QString(); }
    int otherClientSessions(Connection&) const override { return 0; }
    QList<IndexDef> secondaryIndexes(Connection& c, const QString& table) const override
    {
        // Indexes SQLite makes for a constraint have no statement.
        QList<IndexDef> out;
        // Automatic indexes have a null sql and are left out; NOCASE matches SQLite's
        // case-insensitive table names, and ordering by name keeps the result stable.
        QSqlQuery q = c.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                            "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY name"),
                             {table});
        while (q.next())
            out << IndexDef{q.value(0).toString(), q.value(1).toString()};
        return out;
    }
    QString returningRowId() const override { return QString(); }
    // The identity comes from the driver after the INSERT, which is why returningRowId adds
    // nothing here.
    qint64 insertedRowId(QSqlQuery& q) const override { return q.lastInsertId().toLongLong(); }
    QList<ColumnInfo> columns(Connection& c, const QString& table) const override
    {
        QList<ColumnInfo> out;
        QSqlQuery q = c.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (q.next())
            out << columnInfoFromTypeName(q.value(1).toString(), q.value(2).toString());
        return out;
    }
    QVariant dateTimeValue(const QDateTime& dt) const override
    {
        // An invalid date-time binds as SQL NULL.
        if (!dt.isValid())
            return QVariant();
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // In SQLite, "NULL IS NULL" is true, so IS alone compares nulls as equal.
    QString nullSafeEqualSql(const QString& column) const override { return column + QStringLiteral(" IS ?"); }
    QString trimmedSql(const QString& expr) const override
    {
        // Built once as "char(1,2,...,32)", which lists every control character and the space for
        // trim to strip from both ends.
        static const QString chars = [] {
            QStringList codes;
            for (int c = 1; c <= 0x20; ++c)
                codes << QString::number(c);
            return QStringLiteral("char(%1)").arg(codes.join(u','));
        }();
        return QStringLiteral("trim(%1, %2)").arg(expr, chars);
    }
    // A double keeps 15 significant decimal digits exactly.
    int exactDigits() const override { return 15; }
    QStringList writeLockSql(const QString& table) const override
    {
        // A write, even of no row, takes the file's one write lock; the wait
        // is the connection's busy timeout.
        return {QStringLiteral("UPDATE %1 SET rid = rid WHERE 0 = 1").arg(table)};
    }
    bool isLockTimeout(const QSqlError& e) const override
    {
        // SQLITE_BUSY, with or without an extended code.
        return (e.nativeErrorCode().toInt() & 0xff) == 5;
    }
    bool batchesAsArrays() const override { return false; }
    // For table t with columns a and b this gives "INSERT INTO t (a, b) VALUES (:a, :b)".
    QString batchInsertSql(const QString& table, const QStringList& columns) const override
    {
        QStringList names;
        for (const QString& col : columns)
            names << u':' + col;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    }
    QString batchUpdateSql(const QString& table, const QStringList& columns) const override
    {
        QStringList sets;
        for (const QString& col : columns)
            sets << QStringLiteral("%1 = :%1").arg(col);
        // With columns a and b: "UPDATE t SET a = :a, b = :b", matched on the row identity bound
        // by its own name.
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3")
            .arg(table, sets.join(QStringLiteral(", ")), QLatin1String(kRowIdColumn));
    }
    QString rowLockClause() const override { return QString(); }
    QString tableLockSql(const QString&) const override { return QString(); }
    QString sumCentsSql(const QString& column) const override
    {
        // Each value is rounded to cents and cast to an integer before summing, so the sum is
        // integer arithmetic: 0.1*100 is 10.000000000000002, which rounds to 10.0 and casts to 10.
        return QStringLiteral("sum(cast(round(%1*100) as integer))").arg(column);
    }
};

// The server database: statements for PostgreSQL, with sequences for identities, real row and
// table locks, and arrays for batches.
class PostgresDialect : public Dialect {
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    // Local time without a time zone, rounded to whole seconds.
    QString serverNowSql() const override { return QStringLiteral("SELECT LOCALTIMESTAMP(0)"); }
    QStringList emptyTableSql(const QString& table) const override
    {
        return {QStringLiteral("TRUNCATE TABLE %1 RESTART IDENTITY").arg(table)};
    }
    QStringList emptyTablesSql(const QStringList& tables) const override
    {
        // One TRUNCATE names every table, so all of them are emptied in a single statement.
        return {QStringLiteral("TRUNCATE TABLE %1 RESTART IDENTITY").arg(tables.join(QStringLiteral(", ")))};
    }
    QString attachFileSql(const QString&) const override { return QString(); }
    QStringList scratchFileSql() const override { return {}; }
    QStringList standaloneFileSql() const override { return {}; }
    QString detachFileSql(const QString&) const override { return QString(); }
    QStringList snapshotSql() const override
    {
        // SET TRANSACTION must come before any query in the transaction; SET LOCAL lasts only
        // until the transaction ends.
        return {QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"),
                QStringLiteral("SET LOCAL DateStyle = ISO")};
    }
    QString dateTimeAsTextSql(const QString& column) const override
    {
        // HH24 with no fraction matches the text SQLite stores.
        return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(column);
    }
    QString resetIdentitySql(const QString& table, const QString& column) const override
    {
        // With is_called false, the next nextval returns exactly this value: a largest value of 41
        // gives 42, and an empty table gives 1, since the aggregate always returns one row. Both
        // names are lowered because the server folds unquoted names to lower case, and the column
        // argument is not folded for us.
        return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(MAX(%2), 0) + 1, false) "
                              "FROM %1")
            .arg(table.toLower(), column.toLower());
    }
    int otherClientSessions(Connection& c) const override
    {
        // Only client connections count: the server's own workers (autovacuum
        // and the like) show in the same list.
        return c.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND pid <> pg_backend_pid() AND backend_type = 'client backend'"))
            .toInt();
    }
    QList<IndexDef> secondaryIndexes(Connection& c, const QString& table) const override
    {
        QList<IndexDef> out;
        // The table name is lowered to match how the server stores unquoted names; pg_get_indexdef
        // returns the complete CREATE INDEX statement.
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT ic.relname, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                           "JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class tc ON tc.oid = i.indrelid "
                           "JOIN pg_namespace n ON n.oid = tc.relnamespace "
                           "WHERE n.nspname = current_schema() AND tc.relname = ? AND NOT i.indisprimary "
                           "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid) "
                           "ORDER BY ic.relname"),
            {table.toLower()});
        while (q.next())
            out << IndexDef{q.value(0).toString(), q.value(1).toString()};
        return out;
    }
    QString returningRowId() const override { return QStringLiteral(" RETURNING rid"); }
    qint64 insertedRowId(QSqlQuery& q) const override
    {
        // When the INSERT returned no row, 0 stands for "no identity".
        if (!q.next())
            return 0;
        return q.value(0).toLongLong();
    }
    QList<ColumnInfo> columns(Connection& c, const QString& table) const override
    {
        QList<ColumnInfo> out;
        // Length, precision and scale arrive as separate columns, not in parentheses, so
        // columnInfoFromTypeName does not apply; a missing table yields an empty list.
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT column_name, data_type, character_maximum_length, numeric_precision, "
                           "numeric_scale FROM information_schema.columns "
                           "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"),
            {table.toLower()});
        while (q.next()) {
            ColumnInfo ci;
            ci.name = q.value(0).toString();
            const QString t = q.value(1).toString();
            // The "character" prefix covers both "character varying" and "character"; a null
            // length, as "text" has, reads as 0.
            if (t.startsWith(u"character"))
                ci.type = ColType::String, ci.width = q.value(2).toInt();
            else if (t == u"numeric")
                ci.type = ColType::Decimal, ci.precision = q.value(3).toInt(), ci.scale = q.value(4).toInt();
            else if (t.contains(u"int"))
                ci.type = ColType::Integer, ci.width = integerBytes(t);
            else if (t.startsWith(u"timestamp") || t == u"date")
                ci.type = ColType::DateTime;
            else
                ci.type = ColType::Memo;
            out << ci;
        }
        return out;
    }
    QVariant dateTimeValue(const QDateTime& dt) const override
    {
        if (!dt.isValid())
            return QVariant();
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    QString nullSafeEqualSql(const QString& column) const override { return column + QStringLiteral(" IS NOT DISTINCT FROM ?"); }
    QString trimmedSql(const QString& expr) const override
    {
        static const QString chars = [] {
            QString octal;
            for (int c = 1; c <= 0x20; ++c)
                octal += QStringLiteral("\\%1").arg(c, 3, 8, QLatin1Char('0'));
            // Each code 1 to 32 becomes a three-digit octal escape (32 gives "\040") in an
            // escape-string literal, the set btrim strips from both ends.
            return QStringLiteral("E'%1'").arg(octal);
        }();
        return QStringLiteral("btrim(%1, %2)").arg(expr, chars);
    }
    int exactDigits() const override { return 0; }
    QStringList writeLockSql(const QString& table) const override { return {tableLockSql(table)}; }
    bool isLockTimeout(const QSqlError& e) const override
    {
        // 55P03 is lock_not_available, which the server raises when lock_timeout expires.
        return e.nativeErrorCode() == QStringLiteral("55P03");
    }
    QString rowLockClause() const override { return QStringLiteral(" FOR UPDATE"); }
    QString tableLockSql(const QString& table) const override
    {
        // Conflicts with itself and with row writes, not with readers.
        return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
    }
    bool batchesAsArrays() const override { return true; }
    QString batchInsertSql(const QString& table, const QStringList& columns) const override
    {
        // unnest over several arrays yields one row per index, taking one element from each array.
        // For a text column a and a numeric column b this gives "INSERT INTO t (a, b) SELECT *
        // FROM unnest(CAST(? AS text[]), CAST(? AS numeric[]))".
        return QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM unnest(%3)")
            .arg(table, columns.join(QStringLiteral(", ")), arrayParameters(table, columns));
    }
    QString batchUpdateSql(const QString& table, const QStringList& columns) const override
    {
        const QString rid = QLatin1String(kRowIdColumn);
        QStringList sets;
        for (const QString& col : columns)
            sets << QStringLiteral("%1 = u.%1").arg(col);
        // The row identity goes first, so its bigint[] is the first parameter and the first column
        // of u.
        const QStringList names = QStringList{rid} + columns;
        // The table name qualifies the identity in WHERE because u has a column of the same name.
        return QStringLiteral("UPDATE %1 SET %2 FROM unnest(%3) AS u(%4) WHERE %1.%5 = u.%5")
            .arg(table, sets.join(QStringLiteral(", ")), arrayParameters(table, names),
                 names.join(QStringLiteral(", ")), rid);
    }
    QString sumCentsSql(const QString& column) const override
    {
        // A numeric sum stays exact; for example 12.345*100 is 1234.500, which round makes 1235.
        return QStringLiteral("sum(round(%1*100))").arg(column);
    }

private:
    // One positional parameter per column, cast to the column's array type.
    static QString arrayParameters(const QString& table, const QStringList& columns)
    {
        QStringList out;
        for (const QString& col : columns)
            out << QStringLiteral("CAST(? AS %1)").arg(serverArrayType(table, col));
        return out.join(QStringLiteral(", "));
    }
};

}  // namespace

std::unique_ptr<Dialect> Dialect::create(Backend b)
{
    // Every backend other than SQLite gets the server dialect.
    if (b == Backend::SQLite)
        return std::make_unique<SqliteDialect>();
    return std::make_unique<PostgresDialect>();
}

}  // namespace data
