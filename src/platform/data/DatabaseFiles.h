#pragma once
// The files of an embedded database: the database file and the ones SQLite
// keeps beside it (-wal, -shm, -journal).
//
// Nothing but the database's own connection may open them while it is open:
// a process's POSIX record locks on a file all go when any descriptor of that
// file is closed, and with them the connection's claim on the database. So
// every question here is answered from the paths and the file system's
// record of the files (device and inode), never by opening one.

#include <QString>

namespace data {

// Whether `path` names a file of the embedded database `database`, however it
// is spelled: relative, with "." and "..", through symbolic links (also one
// to a file that does not exist yet) or a second hard link.
bool isFileOfDatabase(const QString& database, const QString& path);

// Whether `path` names a file of an embedded database this process has open.
bool isOpenDatabaseFile(const QString& path);

// For every writer of a file the program makes, before it opens anything:
// throws data::Error naming the file when `path` is a file of an embedded
// database this process has open.
void refuseOpenDatabaseFile(const QString& path);

}  // namespace data
