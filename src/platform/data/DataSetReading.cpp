// How a dataset reads its rows into its packed rows: for a table through the
// database engine's fast read (FastRead.h), otherwise through Qt's query.
// Either way the values unpack as the Qt driver gives them.

#include "platform/data/DataSet.h"

#include "platform/data/Connection.h"
#include "platform/data/FastRead.h"

#include <QSqlRecord>

namespace data {

void DataSet::fetchAll(const QString& sql, const QVariantList& params)
{
    // The write serial is taken before any row is read, and the rows-seen map is emptied because
    // every row is read afresh here.
    m_readSerial = m_conn->writeSerial();
    m_rowSeen.clear();
    m_all.clear();
    m_visible.clear();
    m_packed.clear();
    // Only a dataset whose fields are set up before its rows tries the fast read. An empty result
    // from the fast read means it could not serve this statement, and the Qt query path below runs
    // instead.
    if (fieldsBeforeRows()) {
        const PackedRows::Mark from = m_packed.mark();
        std::optional<size_t> read;
        try {
            const FastReadTarget into{[this](const QStringList& names, int* rowIdColumn) {
                                          return columnsOfFields(names, rowIdColumn);
                                      },
                                      m_packed};
            read = fastRead()(*m_conn, sql, params, into);
        } catch (...) {
            m_all.clear();
            m_packed.clear();
            throw;
        }
        // The fast read returns how many rows it packed since the mark, and they are listed from
        // there.
        if (read) {
            listPackedRows(from, *read, m_all);
            showVisibleRows();
            return;
        }
    }
    // The fields are prepared from the query's record before the rows are fetched, because the
    // column mapping matches result columns against the fields.
    QSqlQuery q = executed(sql, params);
    prepareFields(q.record());
    fetchRows(q, m_all);
    showVisibleRows();
}

QSqlQuery DataSet::executed(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q = m_conn->newQuery();
    if (!q.prepare(sql))
        throwQueryError(q, objectName());
    // Parameters bind by position, in list order, to the statement's placeholders.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!m_conn->run(q))
        throwQueryError(q, objectName());
    return q;
}

// Names are compared without case, and for each field and for the identity the first matching
// column wins. With columns "Name" and "NAME", a field named "name" maps to column 0. A field with
// no column stays at -1.
std::vector<int> DataSet::columnsOfFields(const QStringList& names, int* rowIdColumn) const
{
    std::vector<int> colOfField(m_fields.size(), -1);
    *rowIdColumn = -1;
    for (int c = 0; c < names.size(); ++c) {
        if (*rowIdColumn < 0 && names[c].compare(QLatin1String(kRowIdColumn), Qt::CaseInsensitive) == 0)
            *rowIdColumn = c;
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (colOfField[i] < 0 && names[c].compare(m_fields[i]->name(), Qt::CaseInsensitive) == 0)
                colOfField[i] = c;
    }
    return colOfField;
}

void DataSet::listPackedRows(PackedRows::Mark from, size_t count, std::vector<Row>& out) const
{
    // Listed once all are read: the list grows once, to its size.
    out.reserve(out.size() + count);
    m_packed.rowsSince(from, fieldCount(), [&](const char* row) { out.push_back(Row{row}); });
}

void DataSet::fetchRows(QSqlQuery& q, std::vector<Row>& out)
{
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int c = 0; c < rec.count(); ++c)
        names << rec.fieldName(c);
    int ridCol = -1;
    const std::vector<int> colOfField = columnsOfFields(names, &ridCol);
    const PackedRows::Mark from = m_packed.mark();
    size_t count = 0;
    while (q.next()) {
        // Each row packs one value per field, in field order. A field with no column gets a null
        // value, and a result without an identity column gives the row identity 0.
        for (const int c : colOfField)
            m_packed.add(c >= 0 ? q.value(c) : QVariant());
        m_packed.finishRow(ridCol >= 0 ? q.value(ridCol).toLongLong() : 0);
        ++count;
    }
    listPackedRows(from, count, out);
}

}  // namespace data
