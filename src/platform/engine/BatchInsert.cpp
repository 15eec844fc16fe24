// Writes many rows into one table (see Engine.h).

#include "platform/engine/Engine.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/engine/ServerArray.h"

#include <QSqlQuery>
#include <vector>

namespace engine {

using data::Error;

// Holds the prepared insert and the rows not yet sent. With arrays, each column's values gather in
// its ServerArray and go as positional parameters. Otherwise each value is bound by name straight
// onto the statement and batch is 1, so every row runs at once.
struct BatchInsert::Writer {
    Writer(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch);
    void write();

    bool arrays;        // one array per column (server) or one row per statement
    int batch;
    int columnCount;
    QSqlQuery insert;
    QStringList names;  // the parameters of a one-row insert
    std::vector<ServerArray> values;
    int column = 0;     // the next column of a row given a value at a time
    int held = 0;
    int written = 0;
};

// Members initialize in declaration order, so arrays is set before batch and values read it. batch
// is 1 without arrays; otherwise it is rowsPerBatch, or 2000 when that is 0 or negative
// (rowsPerBatch -1 gives 2000).
BatchInsert::Writer::Writer(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch)
    : arrays(c.dialect().batchesAsArrays()),
      batch(!arrays ? 1 : rowsPerBatch > 0 ? rowsPerBatch : 2000),
      columnCount(int(columns.size())),
      insert(c.newQuery()),
      values(arrays ? columns.size() : 0)
{
    if (!arrays)
        for (const QString& col : columns)
            names << u':' + col;
    if (!insert.prepare(c.dialect().batchInsertSql(table, columns)))
        data::throwQueryError(insert);
}

// Positional binding happens only in array mode; in row mode the values were bound by name as they
// came. written grows by held only after a successful run, so the rows of a failed batch are not
// counted.
void BatchInsert::Writer::write()
{
    for (int i = 0; arrays && i < columnCount; ++i)
        insert.bindValue(i, values[i].take());
    if (!insert.exec())
        data::throwQueryError(insert);
    written += held;
    held = 0;
}

BatchInsert::BatchInsert(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch)
    : m_w(std::make_unique<Writer>(c, table, columns, rowsPerBatch))
{
}

BatchInsert::~BatchInsert() = default;

void BatchInsert::add(const QVariantList& row)
{
    Writer& w = *m_w;
    // The size is checked before any value is appended, so a short or long row never leaves the
    // column arrays of unequal length.
    if (row.size() != w.columnCount)
        throw Error(QStringLiteral("插入的值与列数不符。"));
    for (int i = 0; i < w.columnCount; ++i) {
        if (w.arrays)
            w.values[i].append(row[i]);
        else
            w.insert.bindValue(w.names[i], row[i]);
    }
    if (++w.held == w.batch)
        w.write();
}

void BatchInsert::addUtf8(const char* text, int bytes)
{
    Writer& w = *m_w;
    if (w.column >= w.columnCount)
        throw Error(QStringLiteral("插入的值与列数不符。"));
    if (w.arrays)
        w.values[w.column].appendUtf8(text, bytes);
    else
        w.insert.bindValue(w.names[w.column], QString::fromUtf8(text, bytes));
    ++w.column;
}

void BatchInsert::addNull()
{
    Writer& w = *m_w;
    if (w.column >= w.columnCount)
        throw Error(QStringLiteral("插入的值与列数不符。"));
    if (w.arrays)
        w.values[w.column].appendNull();
    else
        w.insert.bindValue(w.names[w.column], QVariant());
    ++w.column;
}

void BatchInsert::endRow()
{
    Writer& w = *m_w;
    if (w.column != w.columnCount)
        throw Error(QStringLiteral("插入的值与列数不符。"));
    w.column = 0;
    if (++w.held == w.batch)
        w.write();
}

void BatchInsert::flush()
{
    // In row mode held is back to 0 after every row, so this only sends a partly filled array
    // batch.
    if (m_w->held > 0)
        m_w->write();
}

int BatchInsert::written() const
{
    return m_w->written;
}

}  // namespace engine
