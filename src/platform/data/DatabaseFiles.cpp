#include "platform/data/DatabaseFiles.h"

#include "platform/data/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <sys/stat.h>

namespace data {

namespace {

const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

// The path with "." / ".." and every symbolic link resolved, also for a file
// that does not exist yet: its folder is resolved, and a link is followed
// even when what it names is not there (writing through it would create
// that file).
QString resolved(const QString& path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo fi(p);
        const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
        const QString here = dir.isEmpty() ? QDir::cleanPath(p) : QDir(dir).filePath(fi.fileName());
        const QFileInfo at(here);
        if (!at.isSymLink())
            return here;
        p = at.symLinkTarget();
    }
    return p;
}

// The same file under another name (a hard link), as the file system records it.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool isFileOfDatabase(const QString& database, const QString& path)
{
    if (database.isEmpty() || path.isEmpty())
        return false;
    const QString live = resolved(database);
    const QString chosen = resolved(path);
    for (const char* suffix : kCompanions) {
        const QString file = live + QLatin1String(suffix);
        if (chosen == file || sameFile(chosen, file))
            return true;
    }
    return false;
}

bool isOpenDatabaseFile(const QString& path)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, /*open=*/false);
        if (db.driverName() == QLatin1String("QSQLITE") && db.isOpen() && isFileOfDatabase(db.databaseName(), path))
            return true;
    }
    return false;
}

void refuseOpenDatabaseFile(const QString& path)
{
    if (isOpenDatabaseFile(path))
        throw Error(QStringLiteral("%1 是正在使用的数据库文件，不能写入，请另选文件名。").arg(QDir::toNativeSeparators(path)));
}

}  // namespace data
