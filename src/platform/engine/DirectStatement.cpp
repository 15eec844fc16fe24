/*
 * Wraps one prepared SQLite statement on a connection's own sqlite3 handle. embeddedHandle pulls
 * the pointer out of the Qt driver, and the constructor prepares the SQL. Every bind shifts the
 * 0-based index to SQLite's 1-based parameters, and step then walks the rows, which the column
 * readers read while a row is current. Any failing call goes through check and fail, which log the
 * extended error code and throw data::Error. The statement is finalized in the destructor.
 */
#include "platform/engine/DirectStatement.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Error.h"

#include <QSqlDriver>
#include <cstring>
#include <sqlite3.h>

namespace engine {

bool DirectStatement::available(const Connection& c)
{
    return c.backend() == data::Backend::SQLite;
}

// The sqlite3 pointer is read from the driver's handle variant only when its type name is exactly
// sqlite3*; any other handle, or a null pointer, throws.
sqlite3* embeddedHandle(Connection& c)
{
    if (!DirectStatement::available(c))
        throw data::Error(QStringLiteral("此操作只能在内嵌数据库上直接执行。"));
    sqlite3* db = nullptr;
    const QVariant handle = c.db().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        db = *static_cast<sqlite3* const*>(handle.data());
    if (!db)
        throw data::Error(QStringLiteral("无法取得数据库的连接句柄。"));
    return db;
}

DirectStatement::DirectStatement(Connection& c, const QString& sql) : DirectStatement(embeddedHandle(c), sql) {}

// The SQL goes with its byte length, so no terminator is needed. A failed prepare throws through
// check and leaves m_stmt null, which fail allows for.
DirectStatement::DirectStatement(sqlite3* db, const QString& sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr), "prepare");
}

DirectStatement::~DirectStatement()
{
    sqlite3_finalize(m_stmt);
}

// Logs the extended error code with the operation and, when a statement exists, its SQL. It then
// throws the cause that data::databaseErrorCause derives from the code and SQLite's message.
void DirectStatement::fail(const char* what) const
{
    const QString code = QString::number(sqlite3_extended_errcode(m_db));
    data::logDatabaseError(code, QLatin1String(what), m_stmt ? QString::fromUtf8(sqlite3_sql(m_stmt)) : QString());
    throw data::Error(data::databaseErrorCause(data::Backend::SQLite, code, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

void DirectStatement::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK)
        fail(what);
}

void DirectStatement::bindNull(int i)
{
    check(sqlite3_bind_null(m_stmt, i + 1), "bind");
}

// Trailing characters that QChar::isSpace accepts are dropped before conversion, while leading
// spaces stay: A12 followed by two spaces binds the three bytes A12.
void DirectStatement::bindText(int i, const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    const QByteArray bytes = QStringView(text).left(end).toUtf8();
    bindUtf8(i, bytes.constData(), int(bytes.size()));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go right after the
// call.
void DirectStatement::bindUtf8(int i, const char* text, int bytes)
{
    check(sqlite3_bind_text(m_stmt, i + 1, text, bytes, SQLITE_TRANSIENT), "bind");
}

// SQLITE_STATIC keeps only the pointer, so the bytes must outlive every step that uses this
// binding.
void DirectStatement::bindUtf8InPlace(int i, const char* text, int bytes)
{
    check(sqlite3_bind_text(m_stmt, i + 1, text, bytes, SQLITE_STATIC), "bind");
}

void DirectStatement::bindBlobInPlace(int i, const char* bytes, int size)
{
    check(sqlite3_bind_blob(m_stmt, i + 1, bytes, size, SQLITE_STATIC), "bind");
}

void DirectStatement::bindInteger(int i, qint64 v)
{
    check(sqlite3_bind_int64(m_stmt, i + 1, v), "bind");
}

void DirectStatement::bindReal(int i, double v)
{
    check(sqlite3_bind_double(m_stmt, i + 1, v), "bind");
}

// sqlite3_bind_value copies the source's current value with its stored type, so the source must be
// on a row.
void DirectStatement::bindColumn(int i, const DirectStatement& from, int column)
{
    check(sqlite3_bind_value(m_stmt, i + 1, sqlite3_column_value(from.m_stmt, column)), "bind");
}

// Text goes through bindUtf8, so it is copied and not trimmed; a blob is copied likewise.
void DirectStatement::bindValue(int i, const StoredValue& v)
{
    switch (v.m_kind) {
    case StoredValue::Kind::Null:
        bindNull(i);
        return;
    case StoredValue::Kind::Integer:
        bindInteger(i, v.m_number.integer);
        return;
    case StoredValue::Kind::Real:
        bindReal(i, v.m_number.real);
        return;
    case StoredValue::Kind::Text:
        bindUtf8(i, v.m_bytes.constData(), int(v.m_bytes.size()));
        return;
    case StoredValue::Kind::Blob:
        check(sqlite3_bind_blob(m_stmt, i + 1, v.m_bytes.constData(), int(v.m_bytes.size()), SQLITE_TRANSIENT),
              "bind");
        return;
    }
}

// Any result but a row resets the statement before an error is raised, so it can be stepped again
// from the start; the reset keeps the bindings.
bool DirectStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        fail("step");
    return false;
}

void DirectStatement::run()
{
    while (step()) {
    }
}

// sqlite3_interrupt acts on the whole handle, so it stops whichever statement of the connection is
// running at that moment.
void DirectStatement::interrupt() const
{
    sqlite3_interrupt(m_db);
}

int DirectStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString DirectStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

DirectStatement::Kind DirectStatement::kind(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

double DirectStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

// The pointer is taken before the size, the order SQLite asks for. An empty blob gives a null
// pointer, and QByteArray of a null pointer and 0 bytes is empty.
QByteArray DirectStatement::blob(int column) const
{
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                      sqlite3_column_bytes(m_stmt, column));
}

bool DirectStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 DirectStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString DirectStatement::text(int column) const
{
    int bytes = 0;
    const char* p = utf8(column, &bytes);
    return QString::fromUtf8(p, bytes);
}

// For example, a stored value with a space before 0101 and a tab after it trims to 0101 and
// matches the bytes 0101. The comparison is byte for byte, so case counts.
bool DirectStatement::textIs(int column, const QByteArray& text) const
{
    int bytes = 0;
    const char* p = utf8(column, &bytes);
    // Trimmed as data::trimmed() trims: in UTF-8 the characters up to U+0020
    // are exactly the bytes up to 0x20, which no longer character contains.
    int from = 0, to = bytes;
    while (from < to && static_cast<unsigned char>(p[from]) <= 0x20)
        ++from;
    while (to > from && static_cast<unsigned char>(p[to - 1]) <= 0x20)
        --to;
    return to - from == text.size() && memcmp(p + from, text.constData(), size_t(to - from)) == 0;
}

// Text and blob bytes are copied into the StoredValue, so it stays valid after the next step; a
// null column leaves it as the default null.
StoredValue DirectStatement::value(int column) const
{
    StoredValue v;
    int bytes = 0;
    switch (kind(column)) {
    case Kind::Integer:
        v.m_kind = StoredValue::Kind::Integer;
        v.m_number.integer = integer(column);
        break;
    case Kind::Real:
        v.m_kind = StoredValue::Kind::Real;
        v.m_number.real = real(column);
        break;
    case Kind::Text: {
        const char* p = utf8(column, &bytes);
        v.m_kind = StoredValue::Kind::Text;
        v.m_bytes = QByteArray(p, bytes);
        break;
    }
    case Kind::Blob:
        v.m_kind = StoredValue::Kind::Blob;
        v.m_bytes = blob(column);
        break;
    case Kind::Null:
        break;
    }
    return v;
}

// For a null value SQLite gives a null pointer, which is returned as an empty literal with bytes
// 0, so callers never receive null.
const char* DirectStatement::utf8(int column, int* bytes) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    *bytes = sqlite3_column_bytes(m_stmt, column);
    return p ? p : "";
}

}  // namespace engine
