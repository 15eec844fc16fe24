// A backup of the database the program works on (see Engine.h): an embedded
// database file with the system's schema, whichever backend the data live
// on, so that one file can be restored into either. Every value is kept
// exactly: a server's decimal of more than 15 significant digits, which the
// embedded database would round, is kept as its text (a restore into the
// embedded database refuses it rather than change it).
//
// The file is first written under a temporary name in the target's folder and
// renamed over the target only when complete: a failed backup leaves an
// earlier file of the same name as it was, and no temporary file behind.
// What a backup killed midway left in the folder goes with the next backup
// into it.

#include "platform/engine/Engine.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseFiles.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaCatalog.h"
#include "platform/data/SchemaScript.h"
#include "platform/data/WorkBeside.h"
#include "platform/engine/DirectStatement.h"
#include "platform/engine/OwnFile.h"
#include "platform/engine/PageCopy.h"
#include "platform/engine/ProgressTick.h"
#include "platform/engine/ServerCopy.h"
#include "platform/engine/StatementTicker.h"
#include "platform/engine/StoredNumber.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace engine {

namespace {

// Rows copied between two progress calls.
constexpr int kProgressRows = 5000;
// Rows written by one statement, as far as the parameters a statement may
// have allow (the embedded database's least limit).
constexpr int kRowsPerInsert = 32;
constexpr int kMostParameters = 999;

// An empty file with a name of its own beside the target (the embedded
// database writes a copy only into a file that is new or empty).
QString newFileBeside(const QString& target)
{
    const QFileInfo fi(target);
    QTemporaryFile tmp(fi.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(fi.fileName())));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw data::Error(QStringLiteral("无法在文件夹 %1 中写入文件：%2").arg(fi.absolutePath(), tmp.errorString()));
    return tmp.fileName();
}

// What a backup stopped midway (the program killed, the machine off) left
// in the folder: its temporary file, named as newFileBeside() names it, and
// the files the database kept beside that. Only those older than the backup
// now running: one another workstation is writing into the folder stays.
void removeLeftovers(const QString& folder, const QDateTime& started)
{
    static const QRegularExpression own(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part(-journal|-wal|-shm)?$"));
    const QFileInfoList found = QDir(folder).entryInfoList(
        {QStringLiteral(".*.part"), QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : found)
        if (own.match(f.fileName()).hasMatch() && f.lastModified() < started
            && !data::isOpenDatabaseFile(f.filePath()))
            QFile::remove(f.filePath());
}

void removeWithCompanions(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// Puts the finished file in the target's place in one step.
void replaceTarget(const QString& done, const QString& target)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(done.toStdU16String()), std::filesystem::path(target.toStdU16String()),
                            ec);
    if (ec)
        throw data::Error(QStringLiteral("无法写入文件 %1：%2").arg(target, QString::fromLocal8Bit(ec.message())));
}

// The statement that inserts so many rows of the columns at once.
QString insertSql(const QString& table, const QStringList& names, int rows)
{
    const QString row = QStringLiteral("(?%1)").arg(QStringLiteral(", ?").repeated(names.size() - 1));
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// Which of the columns keep a number for a text that reads as one (their
// declared type names an integer, or is not a text, a blob or a floating
// type: the embedded database's own rule).
std::vector<bool> storesNumbers(sqlite3* to, const QString& table, const QStringList& names)
{
    QHash<QString, QString> declared;
    DirectStatement info(to, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.step())
        declared.insert(info.text(1).toLower(), info.text(2).toUpper());
    std::vector<bool> out;
    for (const QString& name : names) {
        const QString type = declared.value(name.toLower());
        const bool text = type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
                          || type.contains(QLatin1String("TEXT"));
        const bool other = type.isEmpty() || type.contains(QLatin1String("BLOB"))
                           || type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
                           || type.contains(QLatin1String("DOUB"));
        out.push_back(type.contains(QLatin1String("INT")) || (!text && !other));
    }
    return out;
}

void copyTable(data::Connection& from, sqlite3* to, const data::TableDef& t, const Progress& progress)
{
    QStringList names{QLatin1String(data::kRowIdColumn)};
    for (const data::ColumnDef& c : t.columns)
        names << QLatin1String(c.name);
    const QString table = QLatin1String(t.name);
    const int columns = int(names.size());
    // The server streams the table's rows as the texts the embedded database
    // stores (dates "yyyy-MM-dd HH:mm:ss" in the snapshot's date style,
    // decimals with their digits as written) while this side writes the ones
    // it has, each value bound where it lies, several rows a statement.
    CopyOut read(from, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table));
    const int perRun = std::clamp(kMostParameters / columns, 1, kRowsPerInsert);
    DirectStatement many(to, insertSql(table, names, perRun));
    DirectStatement one(to, insertSql(table, names, 1));
    const std::vector<bool> numbers = storesNumbers(to, table, names);
    const auto bind = [&](DirectStatement& insert, int first) {
        for (int i = 0; i < columns; ++i) {
            if (read.isNull(i)) {
                insert.bindNull(first + i);
                continue;
            }
            // Bound as stored: no trimming, the column's type decides. A
            // number the column would keep for the text is bound as that
            // number, sparing the database its conversion of each text;
            // one it would keep only rounded (a decimal of more than 15
            // significant digits) keeps its text, as bytes it leaves alone.
            int bytes = 0;
            const char* text = read.utf8(i, &bytes);
            const StoredNumber n =
                numbers[size_t(i)] ? storedNumber(text, bytes) : StoredNumber();
            if (n.kind == StoredNumber::Kind::Integer)
                insert.bindInteger(first + i, n.integer);
            else if (n.kind == StoredNumber::Kind::Real)
                insert.bindReal(first + i, n.real);
            else if (n.kind == StoredNumber::Kind::Rounded)
                insert.bindBlobInPlace(first + i, text, bytes);
            else
                insert.bindUtf8InPlace(first + i, text, bytes);
        }
    };
    int rows = 0;
    while (read.next()) {
        if (read.rowsAtHand() + 1 >= perRun) {
            // The rows bound stay where they lie until the statement ran.
            bind(many, 0);
            for (int r = 1; r < perRun; ++r) {
                read.next();
                bind(many, r * columns);
            }
            many.run();
            rows += perRun;
        } else {
            bind(one, 0);
            one.run();
            ++rows;
        }
        if (rows >= kProgressRows) {
            rows = 0;
            if (progress)
                progress(table);
        }
    }
    if (progress)
        progress(table);
}

// A new embedded database with the system's tables, view and triggers, and
// none of the secondary indexes: a backup holds what the database keeps,
// not what it works out from it. Like the server's own dump, which keeps an
// index's definition but not its entries, it leaves them to the restore: one
// into the embedded database builds the schema in use's indexes over the
// rows (the tables are then laid out otherwise than in the database in use),
// one into the server keeps the server's own. Building them here would take
// as long again as writing the rows.
void createSchemaWithoutIndexes(const QString& file, const Progress& progress)
{
    // The schema is many small statements: the window is painted between them.
    const auto tick = [&] {
        if (progress)
            progress(QString());
    };
    data::ConnectionSpec spec;
    spec.backend = data::Backend::SQLite;
    spec.database = file;
    auto to = data::Connection::openForSetup(spec);
    for (const QString& sql : to->dialect().scratchFileSql())
        to->exec(sql);
    {
        data::Transaction schema(*to);
        for (const QString& sql : data::schemaStatements(data::Backend::SQLite))
            to->exec(sql);
        schema.commit();
    }
    tick();
    data::Transaction drop(*to);
    for (const data::TableDef& t : data::systemTables()) {
        if (t.isView)
            continue;
        for (const data::IndexDef& ix : to->dialect().secondaryIndexes(*to, QLatin1String(t.name)))
            to->exec(QStringLiteral("DROP INDEX %1").arg(ix.name));
        tick();
    }
    drop.commit();
    // Whole in itself, as a file to be opened read-only later must be: not
    // in the log mode a new database is given.
    for (const QString& sql : to->dialect().standaloneFileSql())
        to->exec(sql);
}

// Every table of the schema, read as of one moment, into a new embedded
// database with the same tables. The rows are written on a handle of the
// file's own, outside the Qt driver: nothing is converted on the way.
void copyTableByTable(data::Connection& from, const QString& file, const Progress& progress)
{
    createSchemaWithoutIndexes(file, progress);
    OwnFile to(file);
    data::Transaction snapshot(from);
    for (const QString& sql : from.dialect().snapshotSql())
        from.exec(sql);
    QString table;
    StatementTicker ticker(to.handle(), [&] {
        if (progress)
            progress(table);
    });
    for (const data::TableDef& t : data::systemTables()) {
        if (t.isView)
            continue;
        table = QLatin1String(t.name);
        to.exec(QStringLiteral("BEGIN"));
        copyTable(from, to.handle(), t, progress);
        ticker.run(QStringLiteral("COMMIT"));
        // The table's rows on their way to the disk while the next ones are read.
        to.startWritingOut();
    }
    snapshot.commit();
    // The last tables are read faster than the large one before them is
    // written out: the window is painted while the disk catches up.
    data::runBeside([&] { to.waitForWritingOut(); }, tickOf(progress));
}

// On the disk before it takes the target's place, so that a crash never
// leaves a target that is only partly written. Writing out a file of
// hundreds of megabytes takes a while: the window is painted meanwhile.
void syncToDisk(const QString& path, const Progress& progress)
{
    QFile f(path);
    bool synced = false;
    if (f.open(QIODevice::ReadWrite))
        data::runBeside([&] { synced = ::fsync(f.handle()) == 0; },
                        tickOf(progress));
    if (!synced)
        throw data::Error(QStringLiteral("无法写入文件 %1：%2").arg(path, f.errorString()));
}

}  // namespace

void backUp(data::Connection& c, const QString& target, const Progress& progress)
{
    data::refuseOpenDatabaseFile(target);
    removeLeftovers(QFileInfo(target).absolutePath(), QDateTime::currentDateTime());
    const QString part = newFileBeside(target);
    try {
        if (DirectStatement::available(c)) {
            copyPagesInto(c, part, tickOf(progress));
        } else {
            copyTableByTable(c, part, progress);
        }
        syncToDisk(part, progress);
        replaceTarget(part, target);
    } catch (...) {
        removeWithCompanions(part);
        throw;
    }
}

}  // namespace engine
