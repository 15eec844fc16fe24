#pragma once
// Writes what a dataset posts to its table, by the hidden row identity.
//
// An update writes only the fields the edit changed, and only while each of
// them still holds, in the database, the value the dataset read: another
// workstation may have saved the same record meanwhile, and its work must not
// be overwritten unseen. A delete likewise removes the row only while every
// field still holds what was read. Either check is part of the one statement
// (no read before it); a statement that finds no such row writes nothing and
// reports a conflict, and the caller reads the row again.
//
// Values are compared as stored: nulls as nulls, decimals by value, texts
// exactly.

#include "platform/data/Field.h"

#include <QVector>
#include <memory>
#include <optional>
#include <vector>

namespace data {

class Connection;

class RowWriter {
public:
    using Values = QVector<QVariant>;
    using Fields = std::vector<std::unique_ptr<Field>>;

    RowWriter(Connection& conn, const QString& table, const Fields& fields) : m_conn(conn), m_table(table), m_fields(fields)
    {
    }

    // Inserts the assigned fields of `row` (the others take the database's
    // defaults), then fills `row` with the row as stored; returns its identity.
    qint64 insert(Values& row, const std::vector<bool>& assigned);

    enum class Outcome { Written, NothingChanged, Conflict };
    // Writes the assigned fields of `edited` whose values differ from
    // `stored` (the row as read), while the database still holds `stored`'s
    // values in them.
    Outcome update(qint64 rid, const Values& stored, const Values& edited, const std::vector<bool>& assigned);
    // Deletes the row while it still holds `stored` in every field; false
    // (nothing deleted) when another workstation changed or deleted it.
    bool remove(qint64 rid, const Values& stored);

    // The row as the database holds it now; nothing when it is gone.
    std::optional<Values> reread(qint64 rid);

private:
    // A field's value bound as the database stores that kind.
    QVariant bound(const Field& f, const QVariant& value) const;
    // A value exactly as it was read, for comparing with what is stored.
    QVariant asRead(const Field& f, const QVariant& raw) const;
    // "col IS ?" with the backend's null-safe equality.
    QString sameAs(const Field& f) const;
    bool isColumn(const Field& f) const;

    Connection& m_conn;
    QString m_table;
    const Fields& m_fields;
};

// What the clerk is told when a save or delete meets a record another
// workstation changed or deleted meanwhile (`gone`: it was deleted).
QString conflictMessage(bool deleting, bool gone);

}  // namespace data
