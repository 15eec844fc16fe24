#pragma once
// The database engine: the work done straight through the databases' own
// client libraries (SQLite's C interface, the server's libpq) where Qt's
// general query path costs too much per row or per statement: whole
// databases backed up, checked, restored and emptied; a table's rows read
// fast into a dataset; many rows written at once.
//
// This is the whole of what the rest of the system sees of it; what lies
// beside this file is the engine's own. Errors throw data::Error with a
// cause a clerk can read (the details go to the log).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace data { class Connection; }

namespace engine {

// Called between batches of rows of a long whole-database operation, with
// the table at hand (empty between tables), so the caller can keep the
// window painted. It may throw to stop the operation: nothing is kept then.
using Progress = std::function<void(const QString& table)>;

// Puts the engine's fast read of a table's rows in place for every dataset
// of the program (see platform/data/FastRead.h), and its watch of a wait for
// another workstation's lock on every connection (platform/data/LockWait.h).
// Called once at the start of every program, before the first connection is
// opened.
void install();

// Writes a backup of the database into `target`: an embedded database file
// with the system's schema (from the catalogue), whichever backend the data
// live on, every value kept exactly. The file is written beside the target
// and takes its place only when complete; a file of the database in use is
// refused before anything is written.
void backUp(data::Connection& c, const QString& target, const Progress& progress = {});

// Whether `path` is a sound embedded database holding every table of the
// schema with its columns; throws data::Error saying what is wrong.
void checkBackup(const QString& path, const Progress& progress = {});

// Puts the rows of the backup `file` (checked with checkBackup()) in place of
// every table's rows, in one transaction: a failure leaves the data as they
// were. `beforeEmptying` runs inside that transaction before anything is
// emptied, and refuses by throwing.
void restore(data::Connection& c, const QString& file, const std::function<void()>& beforeEmptying,
             const Progress& progress = {});

// Empties the tables, in the order given, in one transaction; identities
// restart. `beforeEmptying` as for restore().
void emptyTables(data::Connection& c, const QStringList& tables, const std::function<void()>& beforeEmptying,
                 const Progress& progress = {});

// Writes many rows into one table of the schema catalogue through one
// statement prepared once and run again for each batch: one row a statement
// on the embedded database, where a prepared insert costs little; on a
// server a batch of many rows sent as one array per column, one round trip.
// Rows go in in the order added.
class BatchInsert {
public:
    // rowsPerBatch sets the rows of a server batch (0: a size that suits).
    BatchInsert(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch = 0);
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // One row, a value per column in the order given. Throws data::Error
    // when the batch it completes cannot be written.
    void add(const QVariantList& row);
    // The same, a value at a time, for rows copied as text from elsewhere
    // (no variant per value): the next column's value as UTF-8 text or
    // null; endRow() after the last column.
    void addUtf8(const char* text, int bytes);
    void addNull();
    void endRow();
    // Writes the rows still held.
    void flush();
    int written() const;

private:
    struct Writer;
    std::unique_ptr<Writer> m_w;
};

// Sets some columns of many rows of one table, each row found by its row
// identity, in batches as BatchInsert writes them.
class BatchUpdate {
public:
    BatchUpdate(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch = 0);
    ~BatchUpdate();
    BatchUpdate(const BatchUpdate&) = delete;
    BatchUpdate& operator=(const BatchUpdate&) = delete;

    // The new values of one row, one per column in the order given.
    void add(qint64 rid, const QVariantList& values);
    void flush();
    // Rows the database reports as changed.
    int changed() const;

private:
    struct Writer;
    std::unique_ptr<Writer> m_w;
};

// One value of a row as the embedded database stores it, kept after the
// row moved on and bound again exactly as it was (no conversion on the way).
class StoredValue {
public:
    StoredValue() = default;  // null
    bool isNull() const { return m_kind == Kind::Null; }

private:
    friend class DirectStatement;
    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob };
    Kind m_kind = Kind::Null;
    union {
        qint64 integer;
        double real;
    } m_number{0};
    QByteArray m_bytes;  // text as UTF-8, or a blob
};

class DirectStatement;

// Rows read and written fast on the embedded database only (available()
// says so): one statement prepared once and stepped again and again, values
// bound and read as stored, without a variant each, inside the connection's
// current transaction. For the few bulk operations whose rows the general
// query path would cost several times as much (a month of receivables).
// Parameters and columns are numbered from 0.
class EmbeddedStatement {
public:
    static bool available(const data::Connection& c);

    EmbeddedStatement(data::Connection& c, const QString& sql);
    ~EmbeddedStatement();
    EmbeddedStatement(const EmbeddedStatement&) = delete;
    EmbeddedStatement& operator=(const EmbeddedStatement&) = delete;

    void bindText(int i, const QString& text);         // right-trimmed, like every bound text
    void bindUtf8(int i, const char* text, int bytes);  // copied
    // Column `column` of another statement's current row, as it is stored.
    void bindColumn(int i, const EmbeddedStatement& from, int column);
    void bindValue(int i, const StoredValue& v);

    // One step: true when a row is ready, false when the statement is done
    // (it is then reset, ready to run again).
    bool step();
    // Runs a statement that returns no rows, then resets it for the next run.
    void run();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    // The value as text (a number as the database writes it); "" for null.
    QString text(int column) const;
    // The value's UTF-8 bytes, valid until the next step.
    const char* utf8(int column, int* bytes) const;
    // Whether the value's text, trimmed (data::trimmed), is the given text.
    bool textIs(int column, const QByteArray& text) const;
    StoredValue value(int column) const;

private:
    std::unique_ptr<DirectStatement> m_st;
};

}  // namespace engine
