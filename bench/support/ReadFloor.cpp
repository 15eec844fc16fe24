/*
 * Measures the two floors a read benchmark is held to, and reports against them.
 * ReadFloor::measure folds a Qt read (bareReadMs) and a native read (ownReadMs) into its two
 * floors through lower, so calling it again keeps the faster valid figure of each. ownReadMs picks
 * the native path by the backend of target(): SQLite's C interface on a read-only handle, or a
 * libpq COPY on any other backend. Either path returns kNoFloor when it fails or reads nothing.
 */
#include "support/ReadFloor.h"

#include "support/BenchDb.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// Figures at or below zero count as absent, so an unset floor of 0 never wins: lower(0, 12.5) is
// 12.5 and lower(8, 12.5) is 8.
double lower(double a, double b)
{
    if (a <= 0)
        return b;
    if (b <= 0)
        return a;
    return std::min(a, b);
}

// SQLite: the statement prepared and stepped on a read-only handle of its
// own, each column's value taken in the type it is stored in.
double sqliteRead(const QString& file, const QByteArray& select)
{
    sqlite3* db = nullptr;
    // A failed open can still set db, so it is closed here as well; sqlite3_close accepts a null
    // handle.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::printf("the database's own read: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return kNoFloor;
    }
    // The timer starts after the open, so the figure covers only preparing, stepping and reading
    // the rows.
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    qint64 taken = 0;
    int rc = sqlite3_prepare_v2(db, select.constData(), int(select.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        const int n = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                // Each value is read in the type it is stored in, so SQLite converts nothing, and
                // a NULL adds nothing. For example, a row (0, 'ab') adds 0 for the integer, then 1
                // + 2 for the text.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    taken += sqlite3_column_int64(st, i) != 0;
                    break;
                case SQLITE_FLOAT:
                    taken += sqlite3_column_double(st, i) != 0;
                    break;
                case SQLITE_TEXT:
                    taken += sqlite3_column_text(st, i) != nullptr;
                    taken += sqlite3_column_bytes(st, i);
                    break;
                case SQLITE_BLOB:
                    taken += sqlite3_column_blob(st, i) != nullptr;
                    taken += sqlite3_column_bytes(st, i);
                    break;
                default:
                    break;
                }
            }
        }
    }
    const double took = ms(t);
    // A failed prepare leaves rc at its error code, so done is false and the message is printed.
    const bool done = rc == SQLITE_DONE;
    if (!done)
        std::printf("the database's own read: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return done && taken > 0 ? took : kNoFloor;
}

// A server: COPY (SELECT ...) TO STDOUT, every row received and dropped.
double serverRead(const data::ConnectionSpec& s, const QByteArray& select)
{
    const QByteArray host = s.host.toUtf8(), port = QByteArray::number(s.port), user = s.user.toUtf8(),
                     password = s.password.toUtf8(), database = s.database.toUtf8();
    const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
    // A null value leaves that key unset for libpq, so an empty password is not sent at all.
    const char* values[] = {host.constData(), port.constData(), user.constData(),
                            password.isEmpty() ? nullptr : password.constData(), database.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::printf("the database's own read: %s\n", PQerrorMessage(conn));
        PQfinish(conn);
        return kNoFloor;
    }
    QElapsedTimer t;
    t.start();
    qint64 bytes = 0;
    bool done = false;
    // select must be a query that fits inside the parentheses, with no trailing semicolon.
    PGresult* r = PQexec(conn, "COPY (" + select + ") TO STDOUT");
    if (PQresultStatus(r) == PGRES_COPY_OUT) {
        char* row = nullptr;
        int n;
        // This is a blocking read: n is the length of one row, -1 at the end of the copy and -2 on
        // error.
        while ((n = PQgetCopyData(conn, &row, 0)) > 0) {
            bytes += n;
            PQfreemem(row);
        }
        done = n == -1;
    }
    PQclear(r);
    // The COPY's final result must be drained. done stays true only if that result is
    // PGRES_COMMAND_OK.
    while ((r = PQgetResult(conn))) {
        done = done && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    const double took = ms(t);
    if (!done)
        std::printf("the database's own read: %s\n", PQerrorMessage(conn));
    PQfinish(conn);
    return done && bytes > 0 ? took : kNoFloor;
}

}  // namespace

double ownReadMs(const QString& select)
{
    const data::ConnectionSpec& s = target();
    return s.backend == data::Backend::SQLite ? sqliteRead(s.database, select.toUtf8())
                                              : serverRead(s, select.toUtf8());
}

ReadFloor::ReadFloor(const QString& select)
    : m_select(select)
{
    measure();
}

void ReadFloor::measure()
{
    m_qtMs = lower(m_qtMs, bareReadMs(m_select));
    m_ownMs = lower(m_ownMs, ownReadMs(m_select));
}

bool reportRead(const QString& operation, const QString& size, double ms, const ReadFloor& floor, const Goal& goal)
{
    // Only the first line's verdict is returned; the second line, with Goal::none(), is for
    // information.
    const bool met = report(operation, size, ms, floor.qtMs(), goal);
    report(operation + QStringLiteral(", against the database's own read"), size, ms, floor.ownMs(), Goal::none());
    return met;
}

}  // namespace bench
