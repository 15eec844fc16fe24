#pragma once
// Puts a backup's data in place of the data of the database the program
// works on: every table of the schema is emptied and refilled from the file
// in one transaction, so a failure leaves the data exactly as it was; the
// schema in use stays as it is. The engine does it (engine::restore,
// platform/engine/Restore.cpp).

#include "app/DataProgress.h"

#include <QString>

namespace data { class Connection; }

namespace app {

// The file must have passed checkBackupFile(). On a server the restore is
// refused while other workstations are connected. Throws data::Error, and
// then the data are as they were.
void restoreDatabase(data::Connection& c, const QString& file, const DataProgress& progress = {});

}  // namespace app
