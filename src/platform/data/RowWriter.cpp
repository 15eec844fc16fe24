/*
 * Turns a dataset's posted rows into SQL on one table, always addressing a row by the hidden row
 * identity (kRowIdColumn). Every value written goes through bound() so it takes the backend's
 * stored form. update() and remove() put a null-safe equality check for each compared field into
 * the same statement, so a row that another workstation changed or deleted matches nothing and
 * numRowsAffected() is 0. insert() and the conflict path both rely on reread() to fetch the row as
 * it is now stored, and a successful update or delete is reported to the connection with
 * noteRowWrite().
 */
#include "platform/data/RowWriter.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaCatalog.h"

namespace data {

namespace {

// An invalid QVariant (a value never set) and a typed null count alike as null.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Whether two values of a field, as the field holds them, are the same.
bool sameValue(const Field& f, const QVariant& a, const QVariant& b)
{
    // Both sides are first converted with the field's own fromDatabase(), so a value as read and a
    // value as edited are compared in the same form.
    const QVariant x = f.fromDatabase(a);
    const QVariant y = f.fromDatabase(b);
    // Two nulls are the same value; a null and a non-null never are.
    if (isNull(x) || isNull(y))
        return isNull(x) && isNull(y);
    switch (f.type()) {
    case ColType::Decimal:
        return x.value<Decimal>() == y.value<Decimal>();
    case ColType::Integer:
        return x.toLongLong() == y.toLongLong();
    case ColType::DateTime:
        return x.toDateTime() == y.toDateTime();
    // String, Memo and any other kind are compared as text, exactly, with case and spaces
    // significant.
    default:
        return x.toString() == y.toString();
    }
}

}  // namespace

// Picks one of four messages: `gone` decides first, then `deleting` chooses between the delete and
// the save wording.
QString conflictMessage(bool deleting, bool gone)
{
    if (gone)
        return deleting ? QStringLiteral("这条记录已被另一工作站删除。")
                        : QStringLiteral("这条记录已被另一工作站删除，您的修改没有保存。");
    return deleting ? QStringLiteral("另一工作站刚刚修改了这条记录，没有删除。屏幕上已是现在保存的内容，请查看后再决定。")
                    : QStringLiteral("另一工作站刚刚修改了这条记录，您的修改没有保存。"
                                     "屏幕上已是现在保存的内容，请查看后重新修改。");
}

// DateTime values go through the dialect's own date-time form and decimals through
// Decimal::toVariant(); every other kind is bound as fromDatabase() returns it.
QVariant RowWriter::bound(const Field& f, const QVariant& value) const
{
    const QVariant v = f.fromDatabase(value);
    if (f.type() == ColType::DateTime)
        return m_conn.dialect().dateTimeValue(v.toDateTime());
    if (f.type() == ColType::Decimal)
        return v.value<Decimal>().toVariant();
    return v;
}

QVariant RowWriter::asRead(const Field& f, const QVariant& raw) const
{
    // A value as the database gave it is compared as given; one the program
    // wrote (a decimal, a date) is bound as it was written.
    const int type = raw.metaType().id();
    // Only a QDateTime or a Decimal is re-bound. Any other value is passed on as read, and a null
    // one becomes an invalid QVariant.
    if (type == QMetaType::QDateTime || raw.metaType() == QMetaType::fromType<Decimal>())
        return bound(f, raw);
    return isNull(raw) ? QVariant() : raw;
}

QString RowWriter::sameAs(const Field& f) const
{
    return m_conn.dialect().nullSafeEqualSql(f.name());
}

bool RowWriter::isColumn(const Field& f) const
{
    // A table that is not in the catalogue has no columns to check, so remove() then deletes by
    // row identity alone. Names are compared without case, as findTable() does.
    const TableDef* t = findTable(m_table);
    if (!t)
        return false;
    for (const ColumnDef& c : t->columns)
        if (f.name().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qint64 RowWriter::insert(Values& row, const std::vector<bool>& assigned)
{
    QStringList cols, marks;
    QVariantList values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // `assigned` is indexed in step with m_fields, so it needs at least as many entries. An
        // unassigned field is left out of the statement and so takes the database default.
        if (!assigned[i])
            continue;
        cols << m_fields[i]->name();
        marks << QStringLiteral("?");
        values << bound(*m_fields[i], row[int(i)]);
    }
    // With no field assigned the statement becomes INSERT ... DEFAULT VALUES, because an empty
    // column list would not be valid SQL.
    QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(m_table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The dialect adds whatever clause its backend needs so that insertedRowId() can read the new
    // identity from the same query.
    sql += m_conn.dialect().returningRowId();
    QSqlQuery& q = m_conn.execCached(sql, values);
    const qint64 rid = m_conn.dialect().insertedRowId(q);
    q.finish();
    // Read the row back: database defaults and identities fill the rest.
    if (auto stored = reread(rid))
        row = *stored;
    return rid;
}

RowWriter::Outcome RowWriter::update(qint64 rid, const Values& stored, const Values& edited,
                                     const std::vector<bool>& assigned)
{
    QStringList sets, checks;
    QVariantList newValues, oldValues;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = *m_fields[i];
        // Only changed fields are written and checked, so a change another workstation made to a
        // field this edit leaves alone is not treated as a conflict.
        if (!assigned[i] || sameValue(f, stored[int(i)], edited[int(i)]))
            continue;
        sets << QStringLiteral("%1 = ?").arg(f.name());
        newValues << bound(f, edited[int(i)]);
        checks << sameAs(f);
        oldValues << asRead(f, stored[int(i)]);
    }
    if (sets.isEmpty())
        return Outcome::NothingChanged;
    // Parameters follow the placeholders: the new values for SET, then the row identity, then the
    // old values for the checks. For changed fields a and b that gives "SET a = ?, b = ? WHERE rid
    // = ? AND <a> AND <b>" with [a', b', rid, a, b].
    QSqlQuery& q = m_conn.execCached(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
                                         .arg(m_table, sets.join(QStringLiteral(", ")), kRowIdColumn,
                                              checks.join(QStringLiteral(" AND "))),
                                     newValues + QVariantList{rid} + oldValues, false);
    // A count of 0 means the row is gone or a checked field no longer holds its old value; the
    // caller can reread() to tell which.
    if (q.numRowsAffected() == 0)
        return Outcome::Conflict;
    m_conn.noteRowWrite(m_table, rid);
    return Outcome::Written;
}

bool RowWriter::remove(qint64 rid, const Values& stored)
{
    QStringList checks;
    // The row identity comes first because the first placeholder is in the WHERE clause.
    QVariantList values{rid};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = *m_fields[i];
        // Fields that are not columns of the catalogued table are skipped, so they never stop a
        // delete.
        if (!isColumn(f))
            continue;
        checks << sameAs(f);
        values << asRead(f, stored[int(i)]);
    }
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, kRowIdColumn);
    if (!checks.isEmpty())
        sql += QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
    if (m_conn.execCached(sql, values, false).numRowsAffected() == 0)
        return false;
    m_conn.noteRowWrite(m_table, rid);
    return true;
}

// Selects every field by name in the order of m_fields, so result column i is field i. Returns
// nullopt when no row has that identity.
std::optional<RowWriter::Values> RowWriter::reread(qint64 rid)
{
    QStringList names;
    for (const auto& f : m_fields)
        names << f->name();
    QSqlQuery& back = m_conn.execCached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(names.join(QStringLiteral(", ")), m_table, kRowIdColumn),
        {rid});
    std::optional<Values> row;
    if (back.next()) {
        row.emplace(int(m_fields.size()));
        for (int i = 0; i < int(m_fields.size()); ++i)
            (*row)[i] = back.value(i);
    }
    back.finish();
    return row;
}

}  // namespace data
