/*
 * Finds and converts the telephone columns that an earlier set-up created with a numeric type.
 * upgradeNeeded() asks the dialect for the type of each listed column. refuseEarlierSchema() turns
 * a positive answer into UpgradeNeeded. upgradeDatabase() converts every column that is still
 * numeric inside one transaction: on SQLite it rebuilds the table, on other backends it alters the
 * column type. Columns that are already text are skipped, so a second run finds nothing to do.
 */
#include "session/DatabaseUpgrade.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/SchemaScript.h"

namespace session {

namespace {

struct Column {
    const char* table;
    const char* column;
};

// The telephone columns an earlier set-up made numeric.
const Column kTelephones[] = {{"Owner", "Phone"}, {"Member", "Phone"}, {"CarMessage", "phone"}};

// Matches the column name without regard to case. A column that is not found counts as text, so a
// missing column never asks for an upgrade.
bool keptAsNumber(data::Connection& c, const Column& t)
{
    for (const data::ColumnInfo& col : c.dialect().columns(c, QLatin1String(t.table)))
        if (col.name.compare(QLatin1String(t.column), Qt::CaseInsensitive) == 0)
            return col.type != data::ColType::String;
    return false;
}

// The embedded database cannot change a column's kind: the table is made
// again as a new database has it, its rows (with their identities) copied in,
// numbers written as their digits.
void retypeOnSqlite(data::Connection& c, const Column& t)
{
    const QString table = QLatin1String(t.table);
    // The old table is renamed aside rather than dropped, so the INSERT … SELECT below can still
    // read its rows.
    const QString aside = table + QStringLiteral("_before_upgrade");
    // The row identity column is copied along with the catalogue's columns, so each row keeps its
    // identity.
    QStringList columns{QLatin1String(data::kRowIdColumn)};
    QStringList values{QLatin1String(data::kRowIdColumn)};
    for (const data::ColumnDef& col : data::findTable(table)->columns) {
        const QString name = QLatin1String(col.name);
        columns << name;
        // Only the telephone column gets the CASE. A stored real such as 25845612.0 goes through
        // the integer cast and becomes '25845612'; any other value is cast to text as it is. Every
        // other column is copied by name.
        values << (name.compare(QLatin1String(t.column), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("CASE WHEN typeof(%1) = 'real' THEN CAST(CAST(%1 AS INTEGER) AS TEXT) "
                                        "ELSE CAST(%1 AS TEXT) END")
                             .arg(name)
                       : name);
    }
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, aside));
    // The table is created again from the catalogue definition, so the telephone column gets its
    // present text type.
    c.exec(data::createTableSql(c.backend(), *data::findTable(table)));
    c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
               .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), aside));
    c.exec(QStringLiteral("DROP TABLE %1").arg(aside));
}

}  // namespace

UpgradeNeeded::UpgradeNeeded()
    : data::Error(QStringLiteral(
          "这个数据库由旧版本的建库工具建立，联系电话还按数字保存（会丢掉开头的 0），需要先升级。\n"
          "请退出程序，在连接文件 conn.udl 所在的文件夹中运行一次\n"
          "    wygl-setup --upgrade\n"
          "（数据库在服务器上时，由管理员运行一次即可），然后重新启动程序。"))
{
}

bool upgradeNeeded(data::Connection& c)
{
    for (const Column& t : kTelephones)
        if (keptAsNumber(c, t))
            return true;
    return false;
}

void refuseEarlierSchema(data::Connection& c)
{
    if (upgradeNeeded(c))
        throw UpgradeNeeded();
}

bool upgradeDatabase(data::Connection& c)
{
    // An empty column list means the table is absent. This is checked for every listed table
    // before any transaction opens.
    for (const Column& t : kTelephones)
        if (c.dialect().columns(c, QLatin1String(t.table)).isEmpty())
            throw data::Error(QStringLiteral("数据库中没有本系统的数据表，无从升级。"));
    if (!upgradeNeeded(c))
        return false;
    // All tables change in one transaction; if any statement throws, commit is never reached.
    data::Transaction tx(c);
    for (const Column& t : kTelephones) {
        // Checked again for each column, so a table whose column is already text is left alone.
        if (!keptAsNumber(c, t))
            continue;
        // On other backends the USING clause turns each stored number into its text form while the
        // type changes.
        if (c.backend() == data::Backend::SQLite)
            retypeOnSqlite(c, t);
        else
            c.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE varchar(20) USING %2::text")
                       .arg(QLatin1String(t.table), QLatin1String(t.column)));
    }
    tx.commit();
    return true;
}

}  // namespace session
