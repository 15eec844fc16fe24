#pragma once
// The SQL that creates the system's database on either backend, written
// from the catalogue (SchemaCatalog.h): every table with its row identity,
// its secondary indexes and the columns the database numbers, and the view.

#include "platform/data/ConnectionFile.h"
#include "platform/data/SchemaCatalog.h"

#include <QString>
#include <QStringList>

namespace data {

// The statements, in the catalogue's order, each table followed by its
// indexes and by the trigger that numbers its identity column where the
// backend needs one.
QStringList schemaStatements(Backend b);

// The statement that creates one table as a new database holds it.
QString createTableSql(Backend b, const TableDef& t);

// The same statements as a script a database administrator can read and
// run: commented, each ending with ';'.
QString schemaScript(Backend b);

}  // namespace data
