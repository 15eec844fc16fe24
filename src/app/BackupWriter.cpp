#include "app/BackupWriter.h"

#include "platform/engine/Engine.h"
#include "session/DatabaseSetup.h"

namespace app {

void writeBackup(data::Connection& c, const QString& target, const DataProgress& progress)
{
    engine::backUp(c, target, [](data::Connection& file) { session::createSchema(file); }, progress);
}

}  // namespace app
