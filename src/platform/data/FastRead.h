#pragma once
// A dataset reads the rows of a table straight through the database's own
// interface, where text stays the UTF-8 it comes in instead of becoming a
// variant of UTF-16 per value: several times faster for a register of
// 100,000 rows. The database engine above this library (platform/engine)
// does that reading; every program installs it at its start with
// engine::install(). A dataset that reads a table before it was installed
// stops the program: read the slow way unnoticed, a register would lose most
// of its speed.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace data {

class Connection;
class PackedRows;

// Where a fast read puts the rows it reads.
struct FastReadTarget {
    // From the names of the statement's columns: for each field of the
    // dataset, in order, the column that holds it (-1: none), and the
    // column of the row identity (*rowIdColumn, -1: none).
    std::function<std::vector<int>(const QStringList& names, int* rowIdColumn)> columnsOfFields;
    // Each row's values, in the order of the fields, then the row finished
    // with its identity.
    PackedRows& rows;
};

// Reads every row the statement returns into the target; returns how many,
// or nothing when this statement cannot be read that way (its parameters, or
// a column the driver reads otherwise than as text or a number): nothing was
// read then, and the caller reads it through Qt. Throws data::Error.
using FastRead = std::optional<size_t> (*)(Connection& c, const QString& sql, const QVariantList& params,
                                           const FastReadTarget& into);

// Puts the program's fast read in place (engine::install() does).
void installFastRead(FastRead read);
// The fast read in place; stops the program when none was installed.
FastRead fastRead();

}  // namespace data
