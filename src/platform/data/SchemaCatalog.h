#pragma once
// The one description of the system's database: every table with its columns
// and secondary indexes, and the view.
//
// The set-up creates the database from it (SchemaScript.h writes the SQL for
// either backend); the data module declares its fields from it and checks
// them against the database when it opens a table.

#include <QString>
#include <vector>

namespace data {

enum class ColType {
    String,    // text of a declared width (characters)
    Integer,   // smallint, int, bigint
    Decimal,   // exact fixed-point decimal with a scale
    DateTime,  // date-time value
    Memo,      // unbounded text
};

struct ColumnDef {
    const char* name;          // spelled as the system spells it; matched without case
    ColType type;
    int width = 0;             // String: characters; Integer: bytes (2 smallint, 4 integer, 8 bigint)
    int scale = 0;             // Decimal: digits after the point
    int precision = 0;         // Decimal: total digits (18 unless stated)
    const char* defaultValue = nullptr;  // SQL literal text of the default, nullptr for none
    bool notNull = false;
    bool identity = false;     // assigned by the database on insert
    // As the screen labels it, for a message about a stored value with no
    // window at hand (a restore); set for the decimals with a fraction.
    const char* label = nullptr;
    // A column of the view: the expression it selects.
    const char* source = nullptr;
};

// An index the set-up creates beside a table's row identity, where a query
// needs one. None is unique: stored data may repeat any value.
struct SecondaryIndex {
    const char* name;
    std::vector<const char*> columns;
};

struct TableDef {
    const char* name;
    const char* about = nullptr;  // what it holds, in a line (the printed SQL says it)
    bool isView = false;
    // A view: what it reads (the text after FROM) and the row identity it
    // passes on from there; its columns say what they select.
    const char* viewFrom = nullptr;
    const char* viewRowId = nullptr;
    std::vector<ColumnDef> columns = {};
    std::vector<SecondaryIndex> indexes = {};
};

// Every table and the view of the system, in the order the set-up creates
// them (the view after the tables it reads).
const std::vector<TableDef>& systemTables();

// Looks a table up by name, without regard to case; nullptr when unknown.
const TableDef* findTable(const QString& name);

// The hidden row identity every table carries; the data layer never shows it.
inline constexpr const char* kRowIdColumn = "rid";

}  // namespace data
