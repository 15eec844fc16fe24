#pragma once
// Creating a new database for the system: the tables, the first account, the
// company row and the national standard lists. It never touches a database that has tables.

namespace data { class Connection; }

namespace session {

// The name and password of the account a new database starts with.
inline constexpr const char16_t* kFirstUserName = u"admin";
inline constexpr const char16_t* kFirstUserPassword = u"admin";

// Creates every table with its indexes and the view, as the catalogue
// describes them (data::schemaStatements()), in one transaction. Throws
// data::Error if the database already has tables, or if a statement fails
// (nothing is left).
void createSchema(data::Connection& c);
// createSchema() followed by the first account (level 0), the company row and
// the national standard lists (StandardLists.h), in one transaction.
void setupNewDatabase(data::Connection& c);

}  // namespace session
