#pragma once
// Writes a backup of the database the program works on: an SQLite file with
// the system's schema, whichever backend the data lives on, so that one file
// can be restored into either. Every value is kept exactly: a server's
// decimal of more than 15 significant digits, which the embedded database
// would round, is kept as its text (a restore into the embedded database
// refuses it rather than change it).
//
// The file is first written under a temporary name in the target's folder and
// renamed over the target only when complete: a failed backup leaves an
// earlier file of the same name as it was, and no temporary file behind.
// What a backup killed midway left in the folder goes with the next backup
// into it.

#include "app/DataProgress.h"

#include <QString>

namespace data { class Connection; }

namespace app {

// Throws data::Error with the cause (the database's or the file system's);
// a file of the database in use is refused before anything is written.
void writeBackup(data::Connection& c, const QString& target, const DataProgress& progress = {});

}  // namespace app
