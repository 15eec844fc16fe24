// Sets some columns of many rows of one table (see Engine.h).

#include "platform/engine/Engine.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaCatalog.h"
#include "platform/engine/ServerArray.h"

#include <QSqlQuery>
#include <vector>

namespace engine {

// Works as BatchInsert's writer does, but each row carries its identity. In array mode values[0]
// gathers the identities and values[i+1] column i, matching the update's positional parameters; in
// row mode names[0] is the identity's parameter.
struct BatchUpdate::Writer {
    Writer(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch);
    void write();

    bool arrays;
    int batch;
    int columnCount;
    QSqlQuery update;
    QStringList names;                // one-row update: the identity's and the columns' parameters
    std::vector<ServerArray> values;  // the identities first, then a column each
    int held = 0;
    int changed = 0;
};

// batch works as in BatchInsert: 1 without arrays, otherwise rowsPerBatch, or 2000. The write to
// the table is noted only once the update has prepared.
BatchUpdate::Writer::Writer(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch)
    : arrays(c.dialect().batchesAsArrays()),
      batch(!arrays ? 1 : rowsPerBatch > 0 ? rowsPerBatch : 2000),
      columnCount(int(columns.size())),
      update(c.newQuery()),
      values(arrays ? columns.size() + 1 : 0)
{
    if (!arrays) {
        names << u':' + QLatin1String(data::kRowIdColumn);
        for (const QString& col : columns)
            names << u':' + col;
    }
    if (!update.prepare(c.dialect().batchUpdateSql(table, columns)))
        data::throwQueryError(update);
    // Datasets holding rows of the table read a row again before saving it.
    c.noteWriteTo(table);
}

// Every array, identity first, goes to its positional parameter in order. changed adds what the
// database reports as affected, so identities that match no row add nothing.
void BatchUpdate::Writer::write()
{
    for (size_t i = 0; i < values.size(); ++i)
        update.bindValue(int(i), values[i].take());
    if (!update.exec())
        data::throwQueryError(update);
    changed += update.numRowsAffected();
    held = 0;
}

BatchUpdate::BatchUpdate(data::Connection& c, const QString& table, const QStringList& columns, int rowsPerBatch)
    : m_w(std::make_unique<Writer>(c, table, columns, rowsPerBatch))
{
}

BatchUpdate::~BatchUpdate() = default;

void BatchUpdate::add(qint64 rid, const QVariantList& values)
{
    Writer& w = *m_w;
    // The size is checked first, so a wrong-sized row appends to no array and the identities stay
    // aligned with the values.
    if (values.size() != w.columnCount)
        throw data::Error(QStringLiteral("更新的值与列数不符。"));
    if (w.arrays) {
        w.values[0].append(rid);
        for (int i = 0; i < w.columnCount; ++i)
            w.values[i + 1].append(values[i]);
    } else {
        w.update.bindValue(w.names[0], rid);
        for (int i = 0; i < w.columnCount; ++i)
            w.update.bindValue(w.names[i + 1], values[i]);
    }
    if (++w.held == w.batch)
        w.write();
}

void BatchUpdate::flush()
{
    if (m_w->held > 0)
        m_w->write();
}

int BatchUpdate::changed() const
{
    return m_w->changed;
}

}  // namespace engine
