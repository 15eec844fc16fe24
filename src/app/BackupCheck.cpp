/*
 * Checks a backup file before it is restored. The engine's own check runs first. The file is then
 * opened read-only as SQLite and must hold at least one user whose userPopedom is not null;
 * otherwise data::Error is thrown.
 */
#include "app/BackupCheck.h"

#include "platform/data/Connection.h"
#include "platform/data/Error.h"
#include "platform/engine/Engine.h"

namespace app {

void checkBackupFile(const QString& path, const DataProgress& progress)
{
    engine::checkBackup(path, progress);
    const auto file = data::Connection::openSqliteReadOnly(path);
    const int accounts =
        file->scalar(QStringLiteral("SELECT count(*) FROM users WHERE userPopedom IS NOT NULL")).toInt();
    if (accounts == 0)
        throw data::Error(QStringLiteral("备份文件中没有可以登录的用户，恢复后将无人能够登录。"));
}

}  // namespace app
