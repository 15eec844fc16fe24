#pragma once
// Writes a backup of the database the program works on: an SQLite file with
// the system's schema, whichever backend the data lives on, so that one file
// can be restored into either, every value kept exactly. The engine writes
// it (engine::backUp, platform/engine/Backup.cpp).

#include "app/DataProgress.h"

#include <QString>

namespace data { class Connection; }

namespace app {

// Throws data::Error with the cause (the database's or the file system's);
// a file of the database in use is refused before anything is written.
void writeBackup(data::Connection& c, const QString& target, const DataProgress& progress = {});

}  // namespace app
