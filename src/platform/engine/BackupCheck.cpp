// Whether a file is a backup this system can restore from (see Engine.h): a
// sound embedded database holding every table of the schema with its columns.

#include "platform/engine/Engine.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseFiles.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaCatalog.h"
#include "platform/data/WorkBeside.h"
#include "platform/engine/DirectStatement.h"
#include "platform/engine/ProgressTick.h"

#include <QDebug>

namespace engine {

namespace {

// What a clerk is told of a file that was not made by this system's backup,
// or by a version of it with other tables: the details are for the log.
[[noreturn]] void notOurBackup(const QString& path, const QString& detail,
                               const QString& text = QStringLiteral("所选文件不是本系统的备份文件，或是本系统其他版本的备份文件，不能用来恢复。"))
{
    qWarning().noquote() << QStringLiteral("wygl: %1 is not a backup of this system: %2").arg(path, detail);
    throw data::Error(text);
}

bool hasColumn(const QList<data::ColumnInfo>& columns, const QString& name)
{
    for (const data::ColumnInfo& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

void checkBackup(const QString& path, const Progress& progress)
{
    // Not even opened: closing it again would drop the connection's locks.
    if (data::isOpenDatabaseFile(path))
        throw data::Error(QStringLiteral("%1 是正在使用的数据库文件，不能用来恢复，请选择备份文件。").arg(path));
    std::unique_ptr<data::Connection> file;
    QString verdict;
    try {
        file = data::Connection::openSqliteReadOnly(path);
        // One step of the database engine that reads the whole file.
        DirectStatement check(*file, QStringLiteral("PRAGMA quick_check"));
        data::runBeside([&] { verdict = check.step() ? check.text(0) : QString(); },
                        tickOf(progress),
                        [&] { check.interrupt(); });
    } catch (const data::Error& e) {
        notOurBackup(path, e.message(), QStringLiteral("所选文件已损坏，或不是本系统的备份文件，不能用来恢复。"));
    }
    if (verdict != QLatin1String("ok")) {
        // The database's own diagnosis is for the log; the clerk is told the cause.
        qWarning().noquote() << QStringLiteral("wygl: backup file %1 failed its check: %2")
                                    .arg(path, QString(verdict).replace(u'\n', u' '));
        throw data::Error(QStringLiteral("备份文件已损坏，无法恢复。"));
    }

    for (const data::TableDef& t : data::systemTables()) {
        if (t.isView)
            continue;
        const QString table = QLatin1String(t.name);
        const QList<data::ColumnInfo> columns = file->dialect().columns(*file, table);
        if (columns.isEmpty())
            notOurBackup(path, QStringLiteral("no table %1").arg(table));
        if (!hasColumn(columns, QLatin1String(data::kRowIdColumn)))
            notOurBackup(path, QStringLiteral("no column %1.%2").arg(table, QLatin1String(data::kRowIdColumn)));
        for (const data::ColumnDef& c : t.columns)
            if (!hasColumn(columns, QLatin1String(c.name)))
                notOurBackup(path, QStringLiteral("no column %1.%2").arg(table, QLatin1String(c.name)));
    }
}

}  // namespace engine
