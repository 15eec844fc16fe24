/*
 * Passes the connection, target and progress callback unchanged to engine::backUp.
 */
#include "app/BackupWriter.h"

#include "platform/engine/Engine.h"

namespace app {

void writeBackup(data::Connection& c, const QString& target, const DataProgress& progress)
{
    engine::backUp(c, target, progress);
}

}  // namespace app
