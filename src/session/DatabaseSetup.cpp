/*
 * Creates the schema in an empty database, then seeds a new database with its first user, an
 * IncInfo row with an empty name, and the standard lists.
 */
#include "session/DatabaseSetup.h"

#include "platform/data/Connection.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaScript.h"
#include "session/StandardLists.h"

namespace session {

// Any table whose name does not start with sqlite_ counts as existing data and aborts before
// anything is written. All statements run in one transaction.
void createSchema(data::Connection& c)
{
    QStringList own;
    for (const QString& t : c.tableNames())
        if (!t.startsWith(QStringLiteral("sqlite_")))
            own << t;
    if (!own.isEmpty())
        throw data::Error(QStringLiteral("数据库中已有数据表（%1 等 %2 个），为免损坏已有数据，不做任何改动。")
                              .arg(own.first())
                              .arg(own.size()));
    data::Transaction tx(c);
    for (const QString& stmt : data::schemaStatements(c.backend()))
        c.exec(stmt);
    tx.commit();
}

void setupNewDatabase(data::Connection& c)
{
    createSchema(c);
    // Seeding runs in its own transaction after the schema is committed. The first user gets
    // userID 1 and level 0.
    data::Transaction tx(c);
    c.exec(QStringLiteral("INSERT INTO users (userID, userName, userPass, userPopedom) VALUES (?, ?, ?, ?)"),
           {1, QString::fromUtf16(kFirstUserName), QString::fromUtf16(kFirstUserPassword), 0});
    c.exec(QStringLiteral("INSERT INTO IncInfo (IncName) VALUES (?)"), {QString()});
    fillStandardLists(c);
    tx.commit();
}

}  // namespace session
