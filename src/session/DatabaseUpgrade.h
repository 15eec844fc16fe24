#pragma once
// Bringing a database made by an earlier set-up to the present schema.
//
// The one change so far: the telephone numbers of owners, household members
// and cars were kept as numbers, which drops a leading 0 and refuses
// "025-84561234"; they are now text of 20 characters, and the numbers
// already stored become their digits. Nothing else is touched.

#include "platform/data/Error.h"

namespace data { class Connection; }

namespace session {

// The program refuses a database that needs upgrading with this error,
// whose message tells the clerk how to upgrade it.
class UpgradeNeeded : public data::Error {
public:
    UpgradeNeeded();
};

// True when the database was made by an earlier set-up and needs upgrading.
bool upgradeNeeded(data::Connection& c);
// Throws UpgradeNeeded when upgradeNeeded(c).
void refuseEarlierSchema(data::Connection& c);
// Upgrades the database in one transaction (nothing is changed when a step
// fails). False when there was nothing to do. Throws data::Error for a
// database without the system's tables.
bool upgradeDatabase(data::Connection& c);

}  // namespace session
